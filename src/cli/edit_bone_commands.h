#pragma once

// The `tarkel-cli edit` commands of bone editing: choosing a node, moving
// and turning it at the current frame, the keyframe commands, binding the
// selected vertices and the geoset's visibility key.

#include <ostream>

#include "cli/edit_animation_commands.h"

namespace tarkel::cli {

EditError SetBoneEditing(Editor& editor, Arguments args, std::ostream& out);
EditError ChooseNode(Editor& editor, Arguments args, std::ostream& out);
EditError MoveNode(Editor& editor, Arguments args, std::ostream& out);
EditError RotateNode(Editor& editor, Arguments args, std::ostream& out);
EditError ClearKeys(Editor& editor, Arguments args, std::ostream& out);
EditError CopyPose(Editor& editor, Arguments args, std::ostream& out);
EditError PastePose(Editor& editor, Arguments args, std::ostream& out);
EditError AttachVertices(Editor& editor, Arguments args, std::ostream& out);
EditError DetachVertices(Editor& editor, Arguments args, std::ostream& out);
EditError SetVisible(Editor& editor, Arguments args, std::ostream& out);

// Topics of `print`, without the line's end.
void PrintNode(const Editor& editor, std::ostream& out);
void PrintInfluences(const Editor& editor, std::ostream& out);

}  // namespace tarkel::cli
