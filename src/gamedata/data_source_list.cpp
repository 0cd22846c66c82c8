#include "gamedata/data_source_list.h"

#include <algorithm>

namespace tarkel {

std::vector<std::string> SplitDataPathList(std::string_view list) {
  std::vector<std::string> paths;
  std::size_t start = 0;
  while (start <= list.size()) {
    const std::size_t end = std::min(list.find(':', start), list.size());
    if (end > start) paths.emplace_back(list.substr(start, end - start));
    start = end + 1;
  }
  return paths;
}

std::vector<std::string> DataSourcesInLoadOrder(const std::vector<std::string>& settings,
                                                const std::vector<std::string>& environment,
                                                const std::vector<std::string>& commandLine) {
  std::vector<std::string> all = settings;
  all.insert(all.end(), environment.begin(), environment.end());
  all.insert(all.end(), commandLine.begin(), commandLine.end());
  return all;
}

}  // namespace tarkel
