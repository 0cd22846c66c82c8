// tarkel-cli convert IN OUT [--to-version 800]: reads a model and saves it in
// the format OUT's extension names, at its own version or converted to the
// classic one (each loss on a line of its own). An M2 model's BLP2 skins
// beside it are converted to BLP1 too, as the game needs them; every file
// written is named on its own line.

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "cli/command.h"
#include "cli/command_options.h"
#include "edit/conversion/classic_version.h"
#include "formats/model_files.h"
#include "imports/open_model_file.h"

namespace tarkel::cli {

int RunConvert(std::span<const std::string> args) {
  std::string input;
  std::string output;
  CommandOptions options(CommandNamed("convert"));
  options.AddPath("IN", input);
  options.AddPath("OUT", output);
  std::optional<int32_t> toVersion;
  options.AddWholeNumber("--to-version", toVersion);
  if (const auto exit = options.Parse(args)) return *exit;
  if (toVersion && *toVersion != kClassicVersion) {
    std::fprintf(stderr, "--to-version: models convert to version %d only, not %d\n",
                 kClassicVersion, *toVersion);
    return kUsage;
  }
  std::vector<std::string> skins;
  auto loaded = OpenModelFile(input, SkinConversion::ConvertInPlace, &skins);
  if (!loaded) {
    std::fprintf(stderr, "%s\n", Describe(loaded.error()).c_str());
    return kBadFile;
  }
  for (const std::string& skin : skins) std::printf("wrote %s\n", skin.c_str());
  for (const auto& notice : loaded->Notices) {
    std::fprintf(stderr, "%s: warning: %s\n", input.c_str(), Describe(notice).c_str());
  }
  if (toVersion) {
    const ClassicConversion conversion = ConvertToClassic(loaded->Value);
    if (conversion.Refusal) {
      std::fprintf(stderr, "%s: cannot convert to version %d: %s\n", input.c_str(), kClassicVersion,
                   conversion.Refusal->c_str());
      return kBadFile;
    }
    for (const std::string& loss : conversion.Losses) std::printf("lost: %s\n", loss.c_str());
  }
  if (const auto error = WriteModelFile(loaded->Value, output)) {
    std::fprintf(stderr, "%s\n", Describe(*error).c_str());
    return kBadFile;
  }
  std::printf("wrote %s\n", output.c_str());
  return kSuccess;
}

}  // namespace tarkel::cli
