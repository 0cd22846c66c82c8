// tarkel-cli time [--repeat N] FILE...: how long reading each MDL or MDX
// model takes inside this process, for comparisons with other parsers. Each
// file is read into memory once and then parsed repeatedly (N times, or for
// about a quarter of a second). One tab-separated line per file: path, bytes,
// microseconds per parse, and "ok" or the error.

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "cli/command.h"
#include "cli/command_options.h"
#include "formats/mdl/mdl_reader.h"
#include "formats/mdx/mdx_reader.h"
#include "formats/model_files.h"
#include "model/file_io.h"

namespace tarkel::cli {

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kTimePerFile = std::chrono::milliseconds(250);
constexpr int kMostRepeats = 100000;

Expected<LoadedModel> Parse(const std::string& path, const std::string& bytes) {
  if (ModelFileKindOf(path) == ModelFileKind::Mdx) return ReadMdxBytes(bytes, path);
  return ReadMdlText(bytes, path);
}

void TimeFile(const std::string& path, int repeats) {
  const Expected<std::string> bytes = ReadWholeFile(path);
  if (!bytes) {
    std::printf("%s\t0\t0\t%s\n", path.c_str(), Describe(bytes.error()).c_str());
    return;
  }
  std::string outcome = "ok";
  int runs = 0;
  const Clock::time_point start = Clock::now();
  while (runs < (repeats > 0 ? repeats : kMostRepeats)) {
    const Expected<LoadedModel> model = Parse(path, *bytes);
    ++runs;
    if (!model) {
      outcome = Describe(model.error());
      break;
    }
    if (repeats == 0 && runs >= 3 && Clock::now() - start >= kTimePerFile) break;
  }
  const double micros =
      std::chrono::duration<double, std::micro>(Clock::now() - start).count() / runs;
  std::printf("%s\t%zu\t%.2f\t%s\n", path.c_str(), bytes->size(), micros, outcome.c_str());
}

}  // namespace

int RunTime(std::span<const std::string> args) {
  const Command& command = CommandNamed("time");
  std::optional<int32_t> repeats;
  std::vector<std::string> files;
  CommandOptions options(command);
  options.AddWholeNumber("--repeat", repeats);
  options.AddPaths("FILE", files);
  if (const auto exit = options.Parse(args)) return *exit;
  if (repeats.value_or(0) < 0) return UsageError(command);
  for (const std::string& path : files) TimeFile(path, repeats.value_or(0));
  return kSuccess;
}

}  // namespace tarkel::cli
