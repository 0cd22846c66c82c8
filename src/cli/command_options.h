#pragma once

// A command's arguments read with CLI11, so that options go before, between
// or after the paths and `--` ends the options. Wrong arguments still give
// the command's own usage line and exit code 2, never CLI11's messages: the
// tool fails the same way whatever went wrong.

#include <CLI/CLI.hpp>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "cli/command.h"

namespace tarkel::cli {

class CommandOptions {
 public:
  // `printHelp`, when given, answers -h and --help; otherwise they are wrong
  // arguments like any unknown option.
  explicit CommandOptions(const Command& command, void (*printHelp)() = nullptr);

  CLI::App& App() { return app_; }

  // A path the command needs; "" is no path.
  void AddPath(const std::string& name, std::string& path);
  // One path or more.
  void AddPaths(const std::string& name, std::vector<std::string>& paths);
  // An option `name PATH` given at most once, or given any number of times.
  void AddPathOption(const std::string& name, std::optional<std::string>& path);
  void AddPathOptions(const std::string& name, std::vector<std::string>& paths);
  // An option `name N` read as strictly as the edit commands read numbers.
  void AddWholeNumber(const std::string& name, std::optional<int32_t>& number);

  // The exit code to return at once (after the usage line or the help), or
  // nothing when the arguments fit and the command goes on.
  std::optional<int> Parse(std::span<const std::string> args);

 private:
  const Command& command_;
  void (*printHelp_)();
  CLI::App app_;
};

}  // namespace tarkel::cli
