#pragma once

// The twelve player colours of the team-colour list, in list order, as the
// texture composition takes them.

#include "textures/replaceable_textures.h"

namespace tarkel {

inline constexpr int kTeamColorCount = 12;

// The colour of list item `index` (0 red, 1 blue, … 11 brown); an index
// outside the list gives red, the colour an unknown name falls back to.
TeamColor TeamColorOf(int index);

}  // namespace tarkel
