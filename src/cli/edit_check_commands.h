#pragma once

// The `tarkel-cli edit` command of the model checker: a rule's fix, one
// undo step, as the window's check dialog runs it.

#include <ostream>

#include "cli/edit_animation_commands.h"

namespace tarkel::cli {

EditError CheckFix(Editor& editor, Arguments args, std::ostream& out);

}  // namespace tarkel::cli
