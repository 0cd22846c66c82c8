#include "cli/game_data_sources.h"

#include <cstdio>
#include <cstdlib>

#include "gamedata/data_source_list.h"

namespace tarkel::cli {

GameData OpenGameData(const std::vector<std::string>& commandLine) {
  const char* environment = std::getenv("TARKEL_DATA");
  const std::vector<std::string> paths = DataSourcesInLoadOrder(
      {}, SplitDataPathList(environment != nullptr ? environment : ""), commandLine);
  GameData data = GameData::Open(paths);
  for (const FormatError& problem : data.Problems()) {
    std::fprintf(stderr, "%s (left out of the data sources)\n", Describe(problem).c_str());
  }
  return data;
}

}  // namespace tarkel::cli
