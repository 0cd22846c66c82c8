#pragma once

// The `tarkel-cli edit` command that sets one field of a node or camera
// from text, as the "Модель" panel's cells do (property_edits.h).

#include <ostream>

#include "cli/edit_animation_commands.h"

namespace tarkel::cli {

// node-set NAME FIELD VALUE
EditError SetNodeProperty(Editor& editor, Arguments args, std::ostream& out);

}  // namespace tarkel::cli
