#pragma once

// The `tarkel-cli edit` commands of the modules and the animation editor,
// kept apart from the command table (edit_commands.cpp), which lists them
// with every other command, and the word choices both files read.

#include <algorithm>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "cli/edit_arguments.h"
#include "edit/editor.h"

namespace tarkel::cli {

using Arguments = std::span<const std::string>;

template <class T>
struct Choice {
  std::string_view Word;
  T Value;
};

template <class T>
EditError ReadChoice(std::string_view word, std::span<const Choice<T>> choices, T& value) {
  const auto found = std::find_if(choices.begin(), choices.end(),
                                  [&](const Choice<T>& choice) { return choice.Word == word; });
  if (found != choices.end()) {
    value = found->Value;
    return std::nullopt;
  }
  std::string words;
  for (const Choice<T>& choice : choices) {
    words += words.empty() ? "" : ", ";
    words += choice.Word;
  }
  return "expected one of " + words + "; got " + Quoted(word);
}

// Commands that act on the timeline or the sequences refuse to run in the
// vertex editor, as the window hides their controls there.
EditError NeedAnimationEditor(const Editor& editor);

EditError EnterModule(Editor& editor, Arguments args, std::ostream& out);
EditError ShowSequence(Editor& editor, Arguments args, std::ostream& out);
EditError SetFrame(Editor& editor, Arguments args, std::ostream& out);
EditError NewSequence(Editor& editor, Arguments args, std::ostream& out);
EditError DeleteSequence(Editor& editor, Arguments args, std::ostream& out);
EditError SetSequenceField(Editor& editor, Arguments args, std::ostream& out);

// Topics of `print`, without the line's end.
void PrintFrame(const Editor& editor, std::ostream& out);
void PrintSequences(const Editor& editor, std::ostream& out);

}  // namespace tarkel::cli
