#include "cli/edit_key_commands.h"

#include <vector>

#include "edit/model_tree/property_slots.h"

namespace tarkel::cli {

namespace {

// The property a command names: its record's entry and its field, with the
// words the user wrote for them.
struct Property {
  ModelEntryId Entry;
  PropertyField Field = PropertyField::Translation;
  std::string_view Name;
  std::string_view Word;
};

std::string Of(const Property& property) {
  return std::string(property.Word) + " of " + Quoted(property.Name);
}

// Nodes first, then cameras, as print tree lists them.
EditError FindProperty(const Editor& editor, Arguments args, Property& property) {
  const Model& model = editor.GetModel();
  property.Name = args[0];
  property.Word = args[1];
  const std::optional<ModelEntryId> entry = EntryNamed(model, args[0]);
  if (!entry) return "no node or camera is named " + Quoted(args[0]);
  property.Entry = *entry;
  const std::optional<PropertyField> field = PropertyFieldOfWord(args[1]);
  if (!field || !FindPropertySlot(model, property.Entry, *field)) {
    return Quoted(args[0]) + " has no property " + Quoted(args[1]);
  }
  property.Field = *field;
  return std::nullopt;
}

std::string Numbers(int32_t count) {
  return std::to_string(count) + (count == 1 ? " number" : " numbers");
}

// The words of a refusal; `frame` is the frame a key was asked for or
// moved to.
std::string Refusal(const Editor& editor, TrackRefusal refusal, const Property& property,
                    std::string_view frame = {}) {
  const Model& model = editor.GetModel();
  switch (refusal) {
    case TrackRefusal::Busy:
      return "another edit is under way";
    case TrackRefusal::NoSuchTrack:
      return Of(property) + " has no track; key-set or track-animated gives it one";
    case TrackRefusal::NoSuchKey:
      return Of(property) + " has no key at frame " + std::string(frame);
    case TrackRefusal::FrameTaken:
      return "a key of " + Of(property) + " already stands at frame " + std::string(frame);
    case TrackRefusal::LastKey:
      return "a track keeps at least one key; track-static makes " + Of(property) + " static";
    case TrackRefusal::WrongValueCount: {
      const int32_t count = PropertyComponents(model, property.Entry, property.Field);
      std::string message = "a value of " + Of(property) + " is " + Numbers(count);
      if (count == 4) message += " (a quaternion x y z w)";
      return message;
    }
    case TrackRefusal::NotFinite:
      return "every number must be finite";
    case TrackRefusal::ZeroRotation:
      return "a rotation of length 0 has no direction; give a quaternion x y z w";
    case TrackRefusal::NoTangents:
      return "only hermite and bezier tracks take --in and --out; track-interp changes the "
             "track of " +
             Of(property);
    case TrackRefusal::NoSuchGlobalSequence:
      return "the model has " + std::to_string(model.GlobalSequences.size()) +
             (model.GlobalSequences.size() == 1 ? " global sequence" : " global sequences") +
             ", no global sequence " + std::string(frame);
    case TrackRefusal::NotAnimatable:
      return Of(property) + " is not animated by keys";
    case TrackRefusal::NoStaticValue:
      return Of(property) + " has no static value: without a track it has none; give no value";
    case TrackRefusal::OutOfRange:
      return "the value is outside what " + Of(property) + " takes";
    case TrackRefusal::NotWhole:
      return Of(property) + " takes a whole number";
    case TrackRefusal::AlreadyStatic:
      return Of(property) + " has no track already";
    case TrackRefusal::AlreadyAnimated:
      return Of(property) + " has a track already";
  }
  return {};
}

EditError Outcome(const Editor& editor, std::optional<TrackRefusal> refusal,
                  const Property& property, std::string_view frame = {}) {
  if (!refusal) return std::nullopt;
  return Refusal(editor, *refusal, property, frame);
}

EditError ReadNumbers(Arguments args, std::vector<float>& numbers) {
  numbers.resize(args.size());
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (EditError error = ReadNumber(args[i], numbers[i])) return error;
  }
  return std::nullopt;
}

// VALUE... [--in V... --out V...]
EditError ReadKeyInput(Arguments args, KeyInput& input) {
  const auto in = std::find(args.begin(), args.end(), "--in");
  const auto out = std::find(args.begin(), args.end(), "--out");
  if ((in == args.end()) != (out == args.end()) || out < in) {
    return std::string("expected --in V... --out V... after the value, both or neither");
  }
  const auto valueEnd = in;
  if (valueEnd == args.begin()) return std::string("expected a value after the frame");
  const auto span = [&](auto first, auto last) {
    return args.subspan(static_cast<std::size_t>(first - args.begin()),
                        static_cast<std::size_t>(last - first));
  };
  if (EditError error = ReadNumbers(span(args.begin(), valueEnd), input.Value)) return error;
  if (in == args.end()) return std::nullopt;
  if (EditError error = ReadNumbers(span(in + 1, out), input.InTan)) return error;
  return ReadNumbers(span(out + 1, args.end()), input.OutTan);
}

}  // namespace

EditError KeySet(Editor& editor, Arguments args, std::ostream&) {
  Property property;
  if (EditError error = FindProperty(editor, args, property)) return error;
  int32_t frame = 0;
  if (EditError error = ReadWholeNumber(args[2], frame)) return error;
  KeyInput input;
  if (EditError error = ReadKeyInput(args.subspan(3), input)) return error;
  return Outcome(editor, editor.SetPropertyKey(property.Entry, property.Field, frame, input),
                 property, args[2]);
}

EditError KeyDelete(Editor& editor, Arguments args, std::ostream&) {
  Property property;
  if (EditError error = FindProperty(editor, args, property)) return error;
  std::vector<int32_t> frames(args.size() - 2);
  for (std::size_t i = 0; i < frames.size(); ++i) {
    if (EditError error = ReadWholeNumber(args[i + 2], frames[i])) return error;
  }
  const std::optional<TrackRefusal> refusal =
      editor.DeletePropertyKeys(property.Entry, property.Field, frames);
  if (refusal != TrackRefusal::NoSuchKey) return Outcome(editor, refusal, property);
  // Name the first frame without a key.
  int32_t track = -1;
  FindPropertyTrack(editor.GetModel(), property.Entry, property.Field, track);
  const auto keys = editor.GetModel().Controllers[static_cast<std::size_t>(track)].Frames();
  for (std::size_t i = 0; i < frames.size(); ++i) {
    if (std::find(keys.begin(), keys.end(), frames[i]) == keys.end()) {
      return Outcome(editor, refusal, property, args[i + 2]);
    }
  }
  return Outcome(editor, refusal, property);
}

EditError KeyMove(Editor& editor, Arguments args, std::ostream&) {
  Property property;
  if (EditError error = FindProperty(editor, args, property)) return error;
  int32_t from = 0;
  int32_t to = 0;
  if (EditError error = ReadWholeNumber(args[2], from)) return error;
  if (EditError error = ReadWholeNumber(args[3], to)) return error;
  const std::optional<TrackRefusal> refusal =
      editor.MovePropertyKey(property.Entry, property.Field, from, to);
  return Outcome(editor, refusal, property, refusal == TrackRefusal::NoSuchKey ? args[2] : args[3]);
}

EditError TrackInterpolation(Editor& editor, Arguments args, std::ostream&) {
  static constexpr Choice<InterpolationType> kInterpolations[] = {
      {"linear", kLinear},
      {"hermite", kHermite},
      {"bezier", kBezier},
      {"none", kDontInterp},
  };
  Property property;
  if (EditError error = FindProperty(editor, args, property)) return error;
  InterpolationType interpolation = kLinear;
  if (EditError error = ReadChoice<InterpolationType>(args[2], kInterpolations, interpolation)) {
    return error;
  }
  return Outcome(editor,
                 editor.SetPropertyInterpolation(property.Entry, property.Field, interpolation),
                 property);
}

EditError TrackStatic(Editor& editor, Arguments args, std::ostream&) {
  Property property;
  if (EditError error = FindProperty(editor, args, property)) return error;
  std::vector<float> value;
  if (EditError error = ReadNumbers(args.subspan(2), value)) return error;
  return Outcome(editor, editor.MakePropertyStatic(property.Entry, property.Field, value),
                 property);
}

EditError TrackAnimated(Editor& editor, Arguments args, std::ostream&) {
  Property property;
  if (EditError error = FindProperty(editor, args, property)) return error;
  return Outcome(editor, editor.MakePropertyAnimated(property.Entry, property.Field), property);
}

EditError TrackGlobalSequence(Editor& editor, Arguments args, std::ostream&) {
  Property property;
  if (EditError error = FindProperty(editor, args, property)) return error;
  // Numbered from 1, as print tree numbers them.
  int32_t number = 0;
  if (args[2] != "none") {
    if (EditError error = ReadWholeNumber(args[2], number)) return error;
    if (number < 1) {
      return "expected none or a global sequence number from 1; got " + Quoted(args[2]);
    }
  }
  return Outcome(editor,
                 editor.SetPropertyGlobalSequence(property.Entry, property.Field, number - 1),
                 property, args[2]);
}

}  // namespace tarkel::cli
