// tarkel-cli blp2to1 [-o OUT] FILE...: World of Warcraft textures (BLP2)
// converted into Warcraft III textures (BLP1), in place or, for one file,
// into OUT.

#include <cstdio>
#include <string>
#include <vector>

#include "cli/command.h"
#include "textures/blp2_to_blp1.h"

namespace tarkel::cli {

namespace {

int Usage() {
  for (const auto& command : Commands()) {
    if (command.Name == "blp2to1") return UsageError(command);
  }
  return kUsage;
}

}  // namespace

int RunBlp2to1(std::span<const std::string> args) {
  std::string output;
  std::vector<std::string> files;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "-o") {
      if (i + 1 == args.size() || !output.empty()) return Usage();
      output = args[++i];
    } else if (!args[i].empty() && args[i].front() == '-') {
      return Usage();
    } else {
      files.push_back(args[i]);
    }
  }
  if (files.empty() || (!output.empty() && files.size() != 1)) return Usage();

  int exitCode = kSuccess;
  for (const std::string& file : files) {
    const auto result = ConvertBlp2ToBlp1(file, Blp2ConversionMode::Interactive, output);
    if (result.Outcome == Blp2Conversion::Converted) {
      std::printf("%s: converted\n", (output.empty() ? file : output).c_str());
    } else {
      std::fprintf(stderr, "%s\n", Describe(result.Error).c_str());
      exitCode = kBadFile;
    }
  }
  return exitCode;
}

}  // namespace tarkel::cli
