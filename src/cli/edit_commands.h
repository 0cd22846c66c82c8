#pragma once

// The commands of `tarkel-cli edit`, declared once: the name a script writes,
// the argument syntax and one line for the help, and the handler that drives
// the Editor. Each editing command of the window gets a row here.

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "cli/edit_arguments.h"
#include "edit/editor.h"

namespace tarkel::cli {

inline constexpr std::size_t kAnyCount = SIZE_MAX;

struct EditCommand {
  std::string_view Name;       // lower case with hyphens
  std::string_view Arguments;  // the syntax the help shows after the name
  std::string_view Summary;    // one line for the help
  std::size_t MinArguments = 0;
  std::size_t MaxArguments = 0;  // kAnyCount: no limit
  // Runs on the open model with a checked number of arguments; what it
  // prints goes to `out`.
  EditError (*Run)(Editor& editor, std::span<const std::string> args, std::ostream& out) = nullptr;
  std::string_view Details = {};  // further help lines, indented, where one line cannot say it
};

// Every command, in the order the help lists them.
std::span<const EditCommand> EditCommands();

// Runs one command line on the open model. The error names the command it
// concerns ("move: nothing is selected").
EditError RunEditLine(Editor& editor, std::string_view line, std::ostream& out);

}  // namespace tarkel::cli
