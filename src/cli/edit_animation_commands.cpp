#include "cli/edit_animation_commands.h"

#include <optional>
#include <vector>

namespace tarkel::cli {

namespace {

constexpr std::string_view kWholeTimeline = "whole";
constexpr std::string_view kOff = "off";

// Scripts name sequences; with several of one name the first is meant.
EditError FindSequence(const Editor& editor, std::string_view name, int32_t& index) {
  if (EditError error = NeedAnimationEditor(editor)) return error;
  const std::vector<TSequence>& sequences = editor.GetModel().Sequences;
  const auto found = std::find_if(sequences.begin(), sequences.end(),
                                  [&](const TSequence& sequence) { return sequence.Name == name; });
  if (found == sequences.end()) return "unknown sequence " + Quoted(name);
  index = static_cast<int32_t>(found - sequences.begin());
  return std::nullopt;
}

std::string FromTo(int32_t first, int32_t last) {
  return "from " + std::to_string(first) + " to " + std::to_string(last);
}

// "off", or a whole number within first … last.
EditError ReadOptionalNumber(std::string_view word, int32_t first, int32_t last,
                             std::optional<int32_t>& value) {
  if (word == kOff) {
    value.reset();
    return std::nullopt;
  }
  int32_t number = 0;
  if (ReadWholeNumber(word, number) || number < first || number > last) {
    return "expected off or a whole number " + FromTo(first, last) + "; got " + Quoted(word);
  }
  value = number;
  return std::nullopt;
}

// The fields of the chosen sequence. The editor's setters answer false
// when the value is there already, which a script does not count as a
// failure; the interval fields would record such a value as a step, so it
// is caught before them.

EditError SetName(Editor& editor, const TSequence&, std::string_view name) {
  editor.RenameSequence(name);
  return std::nullopt;
}

template <int32_t TSequence::*Field, bool (Editor::*Enter)(std::string_view)>
EditError SetIntervalField(Editor& editor, const TSequence& sequence, std::string_view word,
                           int32_t first, int32_t last, const char* bound) {
  int32_t frame = 0;
  if (EditError error = ReadWholeNumber(word, frame)) return error;
  if (frame == sequence.*Field || (editor.*Enter)(std::to_string(frame))) return std::nullopt;
  return "expected a whole number " + FromTo(first, last) + " (" + bound + "); got " + Quoted(word);
}

EditError SetStart(Editor& editor, const TSequence& sequence, std::string_view word) {
  return SetIntervalField<&TSequence::IntervalStart, &Editor::EnterIntervalStart>(
      editor, sequence, word, 0, sequence.IntervalEnd - 1, "below the end");
}

EditError SetEnd(Editor& editor, const TSequence& sequence, std::string_view word) {
  return SetIntervalField<&TSequence::IntervalEnd, &Editor::EnterIntervalEnd>(
      editor, sequence, word, editor.Animation().Range.Start + 1, kIntervalEndMax,
      "above the start");
}

EditError SetNonLooping(Editor& editor, const TSequence&, std::string_view word) {
  static constexpr Choice<bool> kSwitch[] = {{"on", true}, {kOff, false}};
  bool on = false;
  if (EditError error = ReadChoice<bool>(word, kSwitch, on)) return error;
  editor.SetNonLooping(on);
  return std::nullopt;
}

template <bool (Editor::*Set)(std::optional<int32_t>), int32_t First, int32_t Last>
EditError SetOptionalField(Editor& editor, const TSequence&, std::string_view word) {
  std::optional<int32_t> value;
  if (EditError error = ReadOptionalNumber(word, First, Last, value)) return error;
  (editor.*Set)(value);
  return std::nullopt;
}

}  // namespace

EditError NeedAnimationEditor(const Editor& editor) {
  if (editor.CurrentModule() == EditorModule::AnimationEditor) return std::nullopt;
  return std::string("the animation editor is not active; run 'module animation' first");
}

EditError EnterModule(Editor& editor, Arguments args, std::ostream&) {
  using Enter = void (Editor::*)();
  static constexpr Choice<Enter> kModules[] = {
      {"vertex", &Editor::EnterVertexEditor},
      {"animation", &Editor::EnterAnimationEditor},
  };
  Enter enter = nullptr;
  if (EditError error = ReadChoice<Enter>(args[0], kModules, enter)) return error;
  (editor.*enter)();
  return std::nullopt;
}

EditError ShowSequence(Editor& editor, Arguments args, std::ostream&) {
  int32_t index = -1;
  EditError error = args[0] == kWholeTimeline ? NeedAnimationEditor(editor)
                                              : FindSequence(editor, args[0], index);
  if (error) return error;
  editor.ChooseSequence(index);
  return std::nullopt;
}

EditError SetFrame(Editor& editor, Arguments args, std::ostream&) {
  if (EditError error = NeedAnimationEditor(editor)) return error;
  int32_t frame = 0;
  if (EditError error = ReadWholeNumber(args[0], frame)) return error;
  if (editor.SetFrame(frame)) return std::nullopt;
  const FrameRange range = editor.Animation().Range;
  return "the shown range is " + std::to_string(range.Start) + " to " + std::to_string(range.End) +
         ", no frame " + std::to_string(frame);
}

EditError NewSequence(Editor& editor, Arguments args, std::ostream&) {
  if (EditError error = NeedAnimationEditor(editor)) return error;
  int32_t start = 0;
  int32_t end = 0;
  if (EditError error = ReadWholeNumber(args[1], start)) return error;
  if (EditError error = ReadWholeNumber(args[2], end)) return error;
  if (!editor.CreateSequence(args[0], start, end)) {
    return "the interval must have 0 <= START < END <= " + std::to_string(kIntervalEndMax);
  }
  return std::nullopt;
}

EditError DeleteSequence(Editor& editor, Arguments args, std::ostream&) {
  int32_t index = 0;
  if (EditError error = FindSequence(editor, args[0], index)) return error;
  editor.ChooseSequence(index);
  if (!editor.DeleteSequence()) return std::string("the model's last sequence stays");
  return std::nullopt;
}

EditError SetSequenceField(Editor& editor, Arguments args, std::ostream&) {
  using Setter = EditError (*)(Editor&, const TSequence&, std::string_view);
  static constexpr Choice<Setter> kFields[] = {
      {"name", SetName},
      {"start", SetStart},
      {"end", SetEnd},
      {"nonlooping", SetNonLooping},
      {"rarity", SetOptionalField<&Editor::SetRarity, kRarityMin, kRarityMax>},
      {"movespeed", SetOptionalField<&Editor::SetMoveSpeed, 0, kMoveSpeedMax>},
  };
  int32_t index = 0;
  if (EditError error = FindSequence(editor, args[0], index)) return error;
  Setter setter = nullptr;
  if (EditError error = ReadChoice<Setter>(args[1], kFields, setter)) return error;
  // The window edits only the sequence its list shows.
  editor.ChooseSequence(index);
  return setter(editor, editor.GetModel().Sequences[static_cast<std::size_t>(index)], args[2]);
}

void PrintFrame(const Editor& editor, std::ostream& out) {
  const AnimationState& animation = editor.Animation();
  out << "frame " << animation.CurrentFrame << " range " << animation.Range.Start << ' '
      << animation.Range.End;
}

void PrintSequences(const Editor& editor, std::ostream& out) {
  const std::vector<TSequence>& sequences = editor.GetModel().Sequences;
  const bool animating = editor.CurrentModule() == EditorModule::AnimationEditor;
  for (std::size_t i = 0; i < sequences.size(); ++i) {
    const TSequence& sequence = sequences[i];
    if (i > 0) out << '\n';
    out << i + 1 << ' ' << Quoted(sequence.Name) << ' ' << sequence.IntervalStart << ' '
        << sequence.IntervalEnd;
    if (sequence.NonLooping) out << " nonlooping";
    if (sequence.Rarity != 0) PrintNumber(out << " rarity ", sequence.Rarity);
    if (sequence.MoveSpeed != 0) PrintNumber(out << " movespeed ", sequence.MoveSpeed);
    if (animating && editor.Animation().ChosenSequence == static_cast<int32_t>(i)) {
      out << " chosen";
    }
  }
}

}  // namespace tarkel::cli
