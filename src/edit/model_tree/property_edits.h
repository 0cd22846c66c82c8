#pragma once

// One field of a node's or camera's record set from text, as the "Модель"
// panel's cells and `tarkel-cli edit node-set` type it: read, checked
// against the field's type and range (property_slots.h), and either written
// whole or refused with the reason, leaving the model as it was.
//
// How each kind of field reads its text:
// - numbers as the entry fields take them ("." for decimals, no exponent);
//   a vector is three numbers apart by spaces or commas (braces allowed);
// - a whole number refuses a fraction; a reference (texture, material,
//   global sequence) is numbered from 1 as the window shows it, empty for
//   none where none is allowed;
// - a flag is 1/0, on/off, true/false or yes/no;
// - a choice is its MDL keyword (any case) or its number;
// - a parent is a node's name, else an object id; empty (or -1) is none.
//   The name and the parent go through RenameNode and ReparentNode, so
//   their rules (unique names, no cycles) stand in one place;
// - an event object's frames are whole numbers from 0 in increasing order;
// - a collision shape's vertices are all of its coordinates at once (one
//   vertex for a sphere, two for the others); a new shape kind keeps the
//   first vertex and repeats it where the kind takes two;
// - a radius is a number from 0, or empty for none.
// A value-or-track property that is animated refuses a static value (its
// track gives the value; making it static is a key edit), and a property
// that is a track alone takes keys, never a value.

#include <optional>
#include <string_view>

#include "edit/model_tree/model_tree.h"
#include "edit/model_tree/property_slots.h"
#include "edit/undo/undo_steps.h"
#include "model/model.h"

namespace tarkel {

enum class PropertyRefusal {
  Busy,           // the editor is in the middle of another edit
  NoSuchEntry,    // the entry is no node or camera the model holds
  NoSuchField,    // the entry's record has no such field
  ReadOnly,       // the field is shown but never edited
  Animated,       // a track gives the value
  TrackOnly,      // keys alone give the property a value
  NotANumber,     // a number was expected
  NotWhole,       // a whole number was expected
  WrongCount,     // not as many numbers as the field takes
  OutOfRange,     // outside the field's range (property_slots.h)
  NotAFlag,       // not one of the on/off words
  UnknownChoice,  // neither a keyword nor a number of the choice
  NoSuchItem,     // a reference beyond the model's array, or none where none is not allowed
  NotIncreasing,  // event frames out of order, repeated or below 0
  EmptyName,      // a node's name cannot be empty
  NameTaken,      // another node has that name
  NoSuchParent,   // no node of that name or object id
  ParentCycle,    // the parent is the node itself or below it
};

struct PropertyEditResult {
  std::optional<PropertyRefusal> Refusal;  // set: nothing changed
  std::optional<UndoStep> Step;            // empty also when the value was already that
};

PropertyEditResult SetProperty(Model& model, const ModelEntryId& id, PropertyField field,
                               std::string_view text);

}  // namespace tarkel
