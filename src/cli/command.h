#pragma once

#include <span>
#include <string>
#include <string_view>

namespace tarkel::cli {

// Exit codes of every command.
enum ExitCode : int {
  kSuccess = 0,
  kBadFile = 1,        // a file could not be read, decoded or written
  kUsage = 2,          // wrong arguments
  kFindingErrors = 3,  // check: the model breaks an error-level rule
};

struct Command {
  std::string_view Name;
  std::string_view Usage;    // arguments after the command name
  std::string_view Summary;  // one line for the help text
  int (*Run)(std::span<const std::string> args);
};

// Every command of the tool, in the order the help text lists them.
std::span<const Command> Commands();

// The command called `name`, which must be one of Commands().
const Command& CommandNamed(std::string_view name);

// Prints "usage: tarkel-cli NAME USAGE" to stderr and returns kUsage.
int UsageError(const Command& command);

}  // namespace tarkel::cli
