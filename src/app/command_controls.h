#pragma once

// The controls of the main window that stand for each command: its menu
// item and its tool buttons, by objectName. Keys, menu items and buttons all
// run a command through its id, and enabled states are applied through this
// table, so a control cannot be forgotten by one path and reached by another.

#include <array>
#include <span>

#include "edit/command_states.h"
#include "edit/command_table.h"

namespace tarkel::app {

struct CommandControls {
  CommandId Id;
  const char* MenuItem;                // nullptr: no menu item
  std::array<const char*, 2> Buttons;  // unused slots nullptr
};

std::span<const CommandControls> CommandControlTable();

// Controls enabled by a state that is not a command of its own: the menus
// and the camera tools.
struct StateControl {
  const char* Name;
  bool CommandStates::*State;
};

std::span<const StateControl> StateControlTable();

}  // namespace tarkel::app
