#include <array>
#include <cstdio>

#include "cli/command.h"

namespace tarkel::cli {

// Each command lives in its own command_<name>.cpp.
int RunInfo(std::span<const std::string> args);

std::span<const Command> Commands() {
  static const std::array<Command, 1> kCommands{{
      {"info", "FILE", "model name, counts per kind, sequences, textures and geosets", RunInfo},
  }};
  return kCommands;
}

int UsageError(const Command& command) {
  std::fprintf(stderr, "usage: tarkel-cli %.*s %.*s\n", static_cast<int>(command.Name.size()),
               command.Name.data(), static_cast<int>(command.Usage.size()), command.Usage.data());
  return kUsage;
}

}  // namespace tarkel::cli
