// tarkel-cli blp2to1 [-o OUT] FILE...: World of Warcraft textures (BLP2)
// converted into Warcraft III textures (BLP1), in place or, for one file,
// into OUT.

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "cli/command.h"
#include "cli/command_options.h"
#include "textures/blp2_to_blp1.h"

namespace tarkel::cli {

int RunBlp2to1(std::span<const std::string> args) {
  const Command& command = CommandNamed("blp2to1");
  std::optional<std::string> output;
  std::vector<std::string> files;
  CommandOptions options(command);
  options.AddPathOption("-o", output);
  options.AddPaths("FILE", files);
  if (const auto exit = options.Parse(args)) return *exit;
  if (output && files.size() != 1) return UsageError(command);

  int exitCode = kSuccess;
  for (const std::string& file : files) {
    const auto result =
        ConvertBlp2ToBlp1(file, Blp2ConversionMode::Interactive, output.value_or(""));
    if (result.Outcome == Blp2Conversion::Converted) {
      std::printf("%s: converted\n", output.value_or(file).c_str());
    } else {
      std::fprintf(stderr, "%s\n", Describe(result.Error).c_str());
      exitCode = kBadFile;
    }
  }
  return exitCode;
}

}  // namespace tarkel::cli
