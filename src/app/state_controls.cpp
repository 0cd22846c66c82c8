#include "app/state_controls.h"

namespace tarkel::app {

namespace {

constexpr StateControl kStateControls[] = {
    {"N10", &CommandStates::EditMenu},           {"N11", &CommandStates::ViewMenu},
    {"N18", &CommandStates::ModulesMenu},        {"sb_cross", &CommandStates::ViewTools},
    {"sb_animcross", &CommandStates::ViewTools}, {"sb_zoom", &CommandStates::ViewTools},
    {"sb_rot", &CommandStates::ViewTools},       {"sb_move", &CommandStates::ViewTools},
    {"l_teamcolor", &CommandStates::ViewTools},  {"cb_color", &CommandStates::ViewTools},
    {"cb_light", &CommandStates::ViewTools},
};

}  // namespace

std::span<const StateControl> StateControlTable() {
  return kStateControls;
}

}  // namespace tarkel::app
