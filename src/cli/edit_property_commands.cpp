#include "cli/edit_property_commands.h"

#include <cmath>

#include "edit/model_tree/property_slots.h"
#include "edit/number_text.h"

namespace tarkel::cli {

namespace {

constexpr int kShownDigits = 7;

std::string Number(double value) {
  return FormatGeneral(value, kShownDigits);
}

// "from 0 to 1", "at least 0", "at most 5".
std::string RangeOf(const PropertySlot& slot) {
  const std::optional<NumberBounds> bounds = SlotBounds(slot);
  if (!bounds) return {};
  const bool min = std::isfinite(bounds->Min);
  const bool max = std::isfinite(bounds->Max);
  if (min && max) return "from " + Number(bounds->Min) + " to " + Number(bounds->Max);
  if (min) return "at least " + Number(bounds->Min);
  if (max) return "at most " + Number(bounds->Max);
  return {};
}

std::string ChoicesOf(const PropertySlot& slot) {
  std::string words;
  if (const auto* choice = std::get_if<slot::Choice>(&slot.Member)) {
    for (const PropertyChoice& each : choice->Choices) {
      if (!words.empty()) words += ", ";
      words += each.Keyword;
    }
  }
  return words;
}

std::string Refusal(PropertyRefusal refusal, const Model& model, const ModelEntryId& entry,
                    PropertyField field, std::string_view name, std::string_view value) {
  const std::string of = std::string(PropertyWord(field)) + " of " + Quoted(name);
  const std::optional<PropertySlot> slot = FindPropertySlot(model, entry, field);
  switch (refusal) {
    case PropertyRefusal::Busy:
      return "another edit is under way";
    case PropertyRefusal::NoSuchEntry:
      return "no node or camera is named " + Quoted(name);
    case PropertyRefusal::NoSuchField:
      return Quoted(name) + " has no field " + Quoted(PropertyWord(field));
    case PropertyRefusal::ReadOnly:
      return of + " is read-only";
    case PropertyRefusal::Animated:
      return of + " is animated: its track gives the value; track-static makes it static";
    case PropertyRefusal::TrackOnly:
      return of + " takes keys, not a value; key-set gives it one";
    case PropertyRefusal::NotANumber:
      return of + " takes numbers; got " + Quoted(value);
    case PropertyRefusal::NotWhole:
      return of + " takes whole numbers; got " + Quoted(value);
    case PropertyRefusal::WrongCount:
      return of + " takes " + std::to_string(slot ? SlotNumberCount(*slot) : 3) + " numbers; got " +
             Quoted(value);
    case PropertyRefusal::OutOfRange:
      return of + " must be " + (slot ? RangeOf(*slot) : std::string("within its range")) +
             "; got " + Quoted(value);
    case PropertyRefusal::NotAFlag:
      return of + " takes on or off; got " + Quoted(value);
    case PropertyRefusal::UnknownChoice:
      return of + " takes one of " + (slot ? ChoicesOf(*slot) : std::string()) + "; got " +
             Quoted(value);
    case PropertyRefusal::NoSuchItem:
      return of + " takes a number " + (slot ? RangeOf(*slot) : std::string()) + "; got " +
             Quoted(value);
    case PropertyRefusal::NotIncreasing:
      return of + " takes frames from 0 in increasing order; got " + Quoted(value);
    case PropertyRefusal::EmptyName:
      return "a node's name cannot be empty";
    case PropertyRefusal::NameTaken:
      return "a node is already named " + Quoted(value);
    case PropertyRefusal::NoSuchParent:
      return "no node is named " + Quoted(value) + ", nor has that object id";
    case PropertyRefusal::ParentCycle:
      return Quoted(value) + " is " + Quoted(name) + " or below it";
  }
  return {};
}

// The refusal of a field word the record lacks, with the words it has.
std::string NoSuchField(const Model& model, const ModelEntryId& entry, Arguments args) {
  std::string words;
  for (const PropertySlot& slot : EntrySlots(model, entry)) {
    words += words.empty() ? "" : ", ";
    words += PropertyWord(slot.Field);
  }
  return Quoted(args[0]) + " has no field " + Quoted(args[1]) + "; its fields: " + words;
}

}  // namespace

EditError SetNodeProperty(Editor& editor, Arguments args, std::ostream&) {
  const Model& model = editor.GetModel();
  const std::optional<ModelEntryId> entry = EntryNamed(model, args[0]);
  if (!entry) return "no node or camera is named " + Quoted(args[0]);
  const std::optional<PropertyField> field = PropertyFieldOfWord(args[1]);
  if (!field || !FindPropertySlot(model, *entry, *field)) return NoSuchField(model, *entry, args);
  // As node-parent takes it: none makes the node a root.
  const std::string_view value =
      *field == PropertyField::Parent && args[2] == "none" ? std::string_view() : args[2];
  const std::optional<PropertyRefusal> refusal = editor.SetProperty(*entry, *field, value);
  if (!refusal) return std::nullopt;
  return Refusal(*refusal, model, *entry, *field, args[0], args[2]);
}

}  // namespace tarkel::cli
