#include <algorithm>
#include <cassert>
#include <cstdio>

#include "cli/command.h"

namespace tarkel::cli {

// Each command lives in its own command_<name>.cpp.
int RunInfo(std::span<const std::string> args);
int RunConvert(std::span<const std::string> args);
int RunTexture(std::span<const std::string> args);
int RunBlp2to1(std::span<const std::string> args);
int RunExportObj(std::span<const std::string> args);
int RunTime(std::span<const std::string> args);
int RunEdit(std::span<const std::string> args);
int RunRender(std::span<const std::string> args);
int RunThumbnail(std::span<const std::string> args);
int RunCheck(std::span<const std::string> args);

std::span<const Command> Commands() {
  // A plain array sizes itself, so an added line can never leave an empty slot.
  static const Command kCommands[] = {
      {"info", "[--data PATH]... FILE",
       "model name, counts per kind, sequences, textures (where each is found: folder, archive "
       "NAME or missing) and geosets",
       RunInfo},
      {"convert", "IN OUT [--to-version 800]",
       "read a model and save it in the format of OUT's extension (.mdl, .mdx; M2 models are "
       "imported), at its own version or as a classic version-800 model, naming each loss",
       RunConvert},
      {"texture", "IN OUT",
       "decode a BLP1, BLP2, TGA or PNG texture and write OUT as .png or .blp (BLP1)", RunTexture},
      {"blp2to1", "[-o OUT] FILE...",
       "convert WoW BLP2 textures to Warcraft III BLP1 in place (or into OUT)", RunBlp2to1},
      {"export-obj", "MODEL OUT.obj [--sequence NAME] [--frame N]",
       "write the geosets posed at a frame (at rest without options) as Wavefront OBJ",
       RunExportObj},
      {"time", "[--repeat N] FILE...",
       "time reading MDL and MDX models in memory (for comparisons with other parsers)", RunTime},
      {"edit", "IN [-o OUT] [-e COMMAND | -f SCRIPT]...",
       "run the editor's commands on a model and save it (edit --help lists the commands)",
       RunEdit},
      {"render",
       "MODEL OUT.png [--sequence NAME] [--frame N] [--size WxH] [--view wire|surface|textured] "
       "[--team-colour NAME] [--yaw DEG] [--pitch DEG] [--data PATH]...",
       "draw a frame as the window shows it (particles and ribbons included) into a PNG, "
       "without a display",
       RunRender},
      {"thumbnail", "IN OUT.png SIZE",
       "the preview a file manager shows: a model drawn textured in a SIZE×SIZE picture, a "
       "texture shrunk to fit SIZE",
       RunThumbnail},
      {"check", "MODEL [--json] [--fix OUT] [--data PATH]...",
       "check a model against the rules a careful modder knows (check --help lists them); exit "
       "code 3 when an error-level rule is broken",
       RunCheck},
  };
  return kCommands;
}

const Command& CommandNamed(std::string_view name) {
  const auto commands = Commands();
  const auto found = std::find_if(commands.begin(), commands.end(),
                                  [&](const Command& command) { return command.Name == name; });
  assert(found != commands.end());
  return *found;
}

int UsageError(const Command& command) {
  std::fprintf(stderr, "usage: tarkel-cli %.*s %.*s\n", static_cast<int>(command.Name.size()),
               command.Name.data(), static_cast<int>(command.Usage.size()), command.Usage.data());
  return kUsage;
}

}  // namespace tarkel::cli
