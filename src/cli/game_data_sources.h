#pragma once

// The game data a command reads textures and models from: TARKEL_DATA, then
// the --data options in the order given.

#include <string>
#include <vector>

#include "gamedata/game_data.h"

namespace tarkel::cli {

// Sources that cannot be opened are named on standard error and left out.
GameData OpenGameData(const std::vector<std::string>& commandLine);

}  // namespace tarkel::cli
