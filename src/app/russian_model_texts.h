#pragma once

// The Russian words of the "Модель" panel: its sections, the kinds of its
// entries, the labels of the entries and the names and values of the
// properties shown below the tree.

#include <QString>
#include <cstdint>
#include <string>

#include "edit/animation/track_edits.h"
#include "edit/command_table.h"
#include "edit/model_tree/entry_properties.h"
#include "edit/model_tree/model_tree.h"
#include "edit/model_tree/property_edits.h"
#include "edit/nodes/node_edits.h"

namespace tarkel::app {

enum class ModelPanelPhrase {
  Title,              // the dock's caption and its "Вид" item
  FilterPlaceholder,  // the filter field, empty
  FieldHeader,        // the properties' first column
  ValueHeader,        // the properties' second column
  NodesMenu,          // "Правка"'s submenu of the node commands
};

QString Text(ModelPanelPhrase phrase);

// The line of an entry in the tree: "Поверхности (3)", "2 — Footman.blp",
// "Кость: Root".
QString ModelEntryLabel(const ModelEntry& entry);

QString PropertyFieldName(PropertyField field);

// The menu item of a node command: "Создать кость", "Удалить", ...
QString NodeCommandCaption(CommandId id);

// A new node's name before the user gives one: "Кость 3".
QString NewNodeName(NodeKind kind, int number);

// Why a node command changed nothing, for the status bar.
QString NodeRefusalText(NodeRefusal refusal);

// "Удалён узел «X»; вершин привязано к родителю: N".
QString NodeDeletedStatus(const std::string& name, int32_t reboundVertices);

// A value as the properties show it; a flag shows as its check box instead.
QString PropertyValueText(const PropertyRow& row);

// The key editor below the properties.
enum class KeyEditorPhrase {
  NoProperty,     // no animatable property chosen
  StaticState,    // after the property's name: it has no track
  AnimatedState,  // after the property's name: a track gives it
  FrameHeader,    // the keys' columns
  ValueHeader,
  InTanHeader,
  OutTanHeader,
  AddKey,  // buttons
  DeleteKeys,
  MoveKey,
  MakeStatic,
  MakeAnimated,
  Interpolation,  // the labels of the combos
  GlobalSequence,
  NoInterpolation,  // the interpolations
  Linear,
  Hermite,
  Bezier,
  SequenceTime,  // no global sequence
};

QString Text(KeyEditorPhrase phrase);

// A global sequence in the key editor's list: "1 (600 кадров)".
QString GlobalSequenceItem(int number, int32_t duration);

// Why a key edit changed nothing, for the status bar.
QString TrackRefusalText(TrackRefusal refusal);

// Why a value typed for the entry's field changed nothing, for its row and
// the status bar: the values the field takes where they are known.
QString PropertyRefusalText(PropertyRefusal refusal, const Model& model, const ModelEntryId& entry,
                            PropertyField field);

}  // namespace tarkel::app
