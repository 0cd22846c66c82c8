#pragma once

// Controls of the main window enabled by a state that is not a command of
// its own: the menus and the camera tools. (A command's own controls are
// named in its row of the command table.)

#include <span>

#include "edit/command_states.h"

namespace tarkel::app {

// A control, by objectName, and the state that enables it.
struct StateControl {
  const char* Name;
  bool CommandStates::*State;
};

std::span<const StateControl> StateControlTable();

}  // namespace tarkel::app
