#pragma once

// A Warcraft III installation given as a data source stands for its
// archives, which the game loads in a fixed order.

#include <string>
#include <vector>

namespace tarkel {

// The game's archives found in `folder` (names matched without regard to
// case), in the game's order: a later one overrides an earlier one. Empty
// when the folder holds none of them.
std::vector<std::string> GameArchivesIn(const std::string& folder);

}  // namespace tarkel
