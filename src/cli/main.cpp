// tarkel-cli: the editor's conversions and inspections without a window.

#include <cstdio>
#include <string>
#include <vector>

#include "cli/command.h"

namespace {

void PrintHelp(std::FILE* out) {
  std::fprintf(out, "usage: tarkel-cli COMMAND [ARGS]\n\ncommands:\n");
  for (const auto& command : tarkel::cli::Commands()) {
    std::fprintf(out, "  %.*s %.*s\n      %.*s\n", static_cast<int>(command.Name.size()),
                 command.Name.data(), static_cast<int>(command.Usage.size()), command.Usage.data(),
                 static_cast<int>(command.Summary.size()), command.Summary.data());
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) {
    PrintHelp(stderr);
    return tarkel::cli::kUsage;
  }
  if (args[0] == "-h" || args[0] == "--help" || args[0] == "help") {
    PrintHelp(stdout);
    return tarkel::cli::kSuccess;
  }
  for (const auto& command : tarkel::cli::Commands()) {
    if (command.Name == args[0]) return command.Run(std::span(args).subspan(1));
  }
  std::fprintf(stderr, "tarkel-cli: unknown command '%s'\n", args[0].c_str());
  PrintHelp(stderr);
  return tarkel::cli::kUsage;
}
