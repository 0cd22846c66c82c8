#pragma once

// The `tarkel-cli edit` commands of the key editor: the keys of a node's or
// camera's property added, deleted and moved, its track's interpolation and
// global sequence, and the property made static or animated. A property is
// named by its record's name and its field's word (property_slots.h).

#include <ostream>

#include "cli/edit_animation_commands.h"

namespace tarkel::cli {

EditError KeySet(Editor& editor, Arguments args, std::ostream& out);
EditError KeyDelete(Editor& editor, Arguments args, std::ostream& out);
EditError KeyMove(Editor& editor, Arguments args, std::ostream& out);
EditError TrackInterpolation(Editor& editor, Arguments args, std::ostream& out);
EditError TrackStatic(Editor& editor, Arguments args, std::ostream& out);
EditError TrackAnimated(Editor& editor, Arguments args, std::ostream& out);
EditError TrackGlobalSequence(Editor& editor, Arguments args, std::ostream& out);

}  // namespace tarkel::cli
