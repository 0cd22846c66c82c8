#include "gamedata/game_folder.h"

#include "textures/texture_lookup.h"

namespace tarkel {

std::vector<std::string> GameArchivesIn(const std::string& folder) {
  // Reign of Chaos, The Frozen Throne, its localised data, then the patch.
  static const char* const kLoadOrder[] = {"war3.mpq", "War3x.mpq", "War3xLocal.mpq",
                                           "War3Patch.mpq"};
  std::vector<std::string> archives;
  for (const char* name : kLoadOrder) {
    if (auto path = FindFileUnder(folder, name)) archives.push_back(std::move(*path));
  }
  return archives;
}

}  // namespace tarkel
