#pragma once

// Which record member each field of a node or camera entry stands for: the
// one map from (entry, field) to the member, with the member's type and the
// values it may take, for everything that shows, edits or animates a field
// (the panel's rows, property edits, key edits). Every field also has a
// lower-case word, the name `tarkel-cli edit` calls it by.

#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "edit/model_tree/entry_properties.h"
#include "edit/model_tree/model_tree.h"
#include "edit/nodes/node_kinds.h"
#include "model/model.h"

namespace tarkel {

// A value of a choice by its MDL keyword, the name modders know it by.
struct PropertyChoice {
  std::string_view Keyword;
  int32_t Value = 0;
};

// The values a number may take, both ends included.
struct RealRange {
  float Min = -std::numeric_limits<float>::max();
  float Max = std::numeric_limits<float>::max();
};
struct WholeRange {
  int32_t Min = std::numeric_limits<int32_t>::min();
  int32_t Max = std::numeric_limits<int32_t>::max();
};

// The kinds of member. Pointers point into the model the slot was taken
// from and stay valid until its arrays change size.
namespace slot {

struct Text {
  std::string* Value = nullptr;
};
// A node's name: unique among the nodes (see RenameNode).
struct NodeName {
  std::string* Value = nullptr;
  NodeHandle Node;
};
// A node's parent as an object id, -1 for none (see ReparentNode).
struct Parent {
  int32_t* Value = nullptr;
  NodeHandle Node;
};
struct Whole {
  int32_t* Value = nullptr;
  WholeRange Range;
};
struct Real {
  float* Value = nullptr;
  RealRange Range;
};
struct Vector {
  Vec3* Value = nullptr;
  RealRange Range;  // each coordinate's
};
struct Flag {
  bool* Value = nullptr;
};
struct Choice {
  int32_t* Value = nullptr;
  std::span<const PropertyChoice> Choices;
};
// A 0-based index into one of the model's arrays, shown from 1; -1 is none
// when NoneAllowed, kGeosetIdMultiple "Multiple" when Multiple.
struct Reference {
  int32_t* Value = nullptr;
  int32_t Count = 0;  // of the array referred to
  bool NoneAllowed = false;
  bool Multiple = false;
};
// A property that is a track of Model::Controllers or nothing (-1).
struct Track {
  int32_t* Value = nullptr;
};
// A value-or-track property (records.h): while Static is false the value
// (a colour's x) holds the index of its track.
struct HeldReal {
  float* Value = nullptr;
  bool* Static = nullptr;
  RealRange Range;
};
struct HeldVector {
  Vec3* Value = nullptr;
  bool* Static = nullptr;
  RealRange Range;
};
struct HeldWhole {
  int32_t* Value = nullptr;
  bool* Static = nullptr;
  WholeRange Range;
};
// An event object's frames, in increasing order.
struct Frames {
  std::vector<int32_t>* Value = nullptr;
};
// A collision shape's vertices, as many as its kind takes.
struct ShapeVertices {
  std::vector<Vec3>* Value = nullptr;
  const int32_t* Shape = nullptr;
};
// A collision shape's radius; below zero when not given.
struct Radius {
  float* Value = nullptr;
};

}  // namespace slot

using SlotMember = std::variant<slot::Text, slot::NodeName, slot::Parent, slot::Whole, slot::Real,
                                slot::Vector, slot::Flag, slot::Choice, slot::Reference,
                                slot::Track, slot::HeldReal, slot::HeldVector, slot::HeldWhole,
                                slot::Frames, slot::ShapeVertices, slot::Radius>;

struct PropertySlot {
  PropertyField Field = PropertyField::Name;
  SlotMember Member;
  // Shown but never edited: object ids follow the node's place among the
  // kinds, a bone's geoset references follow its bound vertices.
  bool ReadOnly = false;
};

// The fields of a node's or camera's record in the order the panel shows
// them; none for other entries and for one the model no longer holds. The
// const form is for reading only: nothing may be written through it.
std::vector<PropertySlot> EntrySlots(Model& model, const ModelEntryId& id);
std::vector<PropertySlot> EntrySlots(const Model& model, const ModelEntryId& id);

// One field of the entry; nothing when its record has no such field.
std::optional<PropertySlot> FindPropertySlot(Model& model, const ModelEntryId& id,
                                             PropertyField field);
std::optional<PropertySlot> FindPropertySlot(const Model& model, const ModelEntryId& id,
                                             PropertyField field);

// The track a Track or value-or-track slot refers to now (not checked
// against Model::Controllers); nothing when it has none or is static.
std::optional<int32_t> SlotTrack(const PropertySlot& slot);
// Whether the slot is a property keys may animate.
bool IsAnimatable(const PropertySlot& slot);
// Whether a value-or-track slot holds a track now.
bool IsHeldAnimated(const PropertySlot& slot);

// The values a number of the slot may take, both ends included, an end
// without bound infinite; a reference's from 1 to its array's count.
// Nothing for slots that hold no number.
struct NumberBounds {
  double Min = 0;
  double Max = 0;
};
std::optional<NumberBounds> SlotBounds(const PropertySlot& slot);
// How many numbers a value of the slot is: 3 for a vector, 3 for each of a
// collision shape's vertices, else 1.
std::size_t SlotNumberCount(const PropertySlot& slot);

// The value of a choice with its keyword; nothing for a value outside it.
std::optional<std::string_view> ChoiceKeyword(std::span<const PropertyChoice> choices,
                                              int32_t value);

// The choices of each choice field, for front ends that list them.
std::span<const PropertyChoice> LayerFilterChoices();
std::span<const PropertyChoice> EmitterFilterChoices();
std::span<const PropertyChoice> LightTypeChoices();
std::span<const PropertyChoice> ShapeChoices();
std::span<const PropertyChoice> HeadOrTailChoices();

// How many vertices a collision shape of this kind has: a sphere its
// centre, the others two corners or the two ends of an axis.
std::size_t ShapeVertexCount(int32_t shape);

// The node an entry stands for; nothing for entries that are no node. And
// back: the entry of a node (a section's for a kind the tree lacks).
std::optional<NodeHandle> EntryNode(const ModelEntryId& id);
ModelEntryId NodeEntry(NodeHandle node);

// The node of this name, else the camera of this name (the first, in the
// order print tree lists them); nothing when neither is.
std::optional<ModelEntryId> EntryNamed(const Model& model, std::string_view name);

// The field's word: "name", "pivot", "dont-inherit-rotation", ...
std::string_view PropertyWord(PropertyField field);
std::optional<PropertyField> PropertyFieldOfWord(std::string_view word);

}  // namespace tarkel
