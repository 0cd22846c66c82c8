#pragma once

// Where the list of data sources comes from: the editor's settings, the
// environment variable TARKEL_DATA and the `--data` options. The lists are
// in load order, in which a later source overrides an earlier one.

#include <string>
#include <string_view>
#include <vector>

namespace tarkel {

// TARKEL_DATA's paths, separated by ':' (empty parts are skipped).
std::vector<std::string> SplitDataPathList(std::string_view list);

// The settings' sources, then TARKEL_DATA's, then the `--data` options: what
// is named for one run overrides what is kept for every run, and the
// command line overrides the environment.
std::vector<std::string> DataSourcesInLoadOrder(const std::vector<std::string>& settings,
                                                const std::vector<std::string>& environment,
                                                const std::vector<std::string>& commandLine);

}  // namespace tarkel
