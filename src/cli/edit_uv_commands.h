#pragma once

// The `tarkel-cli edit` commands of the texture-map editor: each acts on the
// texture coordinates of the selected vertices of the current geoset, as the
// window does with every point selected, and is one undo step.

#include <ostream>

#include "cli/edit_animation_commands.h"

namespace tarkel::cli {

EditError UvMove(Editor& editor, Arguments args, std::ostream& out);
EditError UvScale(Editor& editor, Arguments args, std::ostream& out);
EditError UvRotate(Editor& editor, Arguments args, std::ostream& out);
EditError UvProject(Editor& editor, Arguments args, std::ostream& out);
EditError TexturePath(Editor& editor, Arguments args, std::ostream& out);

// The `print uv` topic: one line a selected vertex, "N U V".
void PrintUvs(const Editor& editor, std::ostream& out);

}  // namespace tarkel::cli
