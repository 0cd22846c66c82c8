#include "cli/command_options.h"

#include "cli/edit_arguments.h"

namespace tarkel::cli {

namespace {

// An empty word on the command line is a slip, not a file name.
const CLI::Validator kNotEmpty(
    [](const std::string& path) { return path.empty() ? std::string("no path") : std::string(); },
    "PATH");

}  // namespace

CommandOptions::CommandOptions(const Command& command, void (*printHelp)())
    : command_(command), printHelp_(printHelp) {
  if (printHelp_ == nullptr) app_.set_help_flag();
}

void CommandOptions::AddPath(const std::string& name, std::string& path) {
  app_.add_option(name, path)->required()->check(kNotEmpty);
}

void CommandOptions::AddPaths(const std::string& name, std::vector<std::string>& paths) {
  app_.add_option(name, paths)->required()->check(kNotEmpty);
}

void CommandOptions::AddPathOption(const std::string& name, std::optional<std::string>& path) {
  app_.add_option_function<std::string>(name, [&path](const std::string& value) { path = value; })
      ->check(kNotEmpty);
}

void CommandOptions::AddPathOptions(const std::string& name, std::vector<std::string>& paths) {
  // One value per occurrence: without this a vector option would swallow
  // the paths after it.
  app_.add_option(name, paths)->allow_extra_args(false)->check(kNotEmpty);
}

void CommandOptions::AddWholeNumber(const std::string& name, std::optional<int32_t>& number) {
  // CLI11's own conversion takes "010" as octal and "0x10" as hexadecimal.
  app_.add_option_function<std::string>(name, [&number](const std::string& text) {
    int32_t value = 0;
    if (const EditError error = ReadWholeNumber(text, value)) throw CLI::ValidationError(*error);
    number = value;
  });
}

std::optional<int> CommandOptions::Parse(std::span<const std::string> args) {
  // CLI11 takes the arguments last first.
  std::vector<std::string> reversed(args.rbegin(), args.rend());
  try {
    app_.parse(std::move(reversed));
  } catch (const CLI::CallForHelp&) {
    printHelp_();
    return kSuccess;
  } catch (const CLI::ParseError&) {
    return UsageError(command_);
  }
  return std::nullopt;
}

}  // namespace tarkel::cli
