#include "cli/edit_bone_commands.h"

namespace tarkel::cli {

namespace {

EditError NeedBoneEditing(const Editor& editor) {
  if (editor.BoneEditing()) return std::nullopt;
  return std::string("bone editing is off; run 'bone-edit on' first");
}

const TBone* ChosenNode(const Editor& editor) {
  return editor.SelectedNode() ? NodeOf(editor.GetModel(), *editor.SelectedNode()) : nullptr;
}

EditError NeedChosenNode(const Editor& editor) {
  if (EditError error = NeedBoneEditing(editor)) return error;
  if (ChosenNode(editor) == nullptr)
    return std::string("no bone or helper is chosen; run 'bone NAME'");
  return std::nullopt;
}

EditError NeedEditableNode(const Editor& editor) {
  if (EditError error = NeedChosenNode(editor)) return error;
  if (editor.SelectedNodeIsGlobal()) {
    return Quoted(ChosenNode(editor)->Node.Name) +
           " runs on a global sequence and is not edited here";
  }
  return std::nullopt;
}

EditError NodeEditOutcome(const Editor& editor, EditNotice notice) {
  if (notice != EditNotice::SingularPose) return std::nullopt;
  return "the pose of " + Quoted(ChosenNode(editor)->Node.Name) +
         " is scaled to nothing at this frame; no key written";
}

EditError ReadVector(Arguments args, Vec3& vector) {
  for (std::size_t axis = 0; axis < 3; ++axis) {
    if (EditError error = ReadNumber(args[axis], vector[axis])) return error;
  }
  return std::nullopt;
}

EditError ReadOnOff(std::string_view word, bool& on) {
  static constexpr Choice<bool> kWords[] = {{"on", true}, {"off", false}};
  return ReadChoice<bool>(word, kWords, on);
}

EditError NeedSelection(const Editor& editor) {
  if (editor.Selection().SelectedVertices.empty()) return std::string("nothing is selected");
  return std::nullopt;
}

}  // namespace

EditError SetBoneEditing(Editor& editor, Arguments args, std::ostream&) {
  bool on = false;
  if (EditError error = ReadOnOff(args[0], on)) return error;
  if (EditError error = NeedAnimationEditor(editor)) return error;
  if (on) {
    editor.EnterBoneEditing();
  } else {
    editor.LeaveBoneEditing();
  }
  return std::nullopt;
}

EditError ChooseNode(Editor& editor, Arguments args, std::ostream&) {
  if (EditError error = NeedBoneEditing(editor)) return error;
  if (!NodeNamed(editor.GetModel(), args[0]))
    return "no bone or helper is named " + Quoted(args[0]);
  editor.SelectNodeNamed(args[0]);
  return std::nullopt;
}

EditError MoveNode(Editor& editor, Arguments args, std::ostream&) {
  Vec3 delta;
  if (EditError error = ReadVector(args, delta)) return error;
  if (EditError error = NeedEditableNode(editor)) return error;
  return NodeEditOutcome(editor, editor.MoveNode(delta));
}

EditError RotateNode(Editor& editor, Arguments args, std::ostream&) {
  Vec3 degrees;
  if (EditError error = ReadVector(args, degrees)) return error;
  if (EditError error = NeedEditableNode(editor)) return error;
  return NodeEditOutcome(editor, editor.RotateNode(degrees));
}

EditError ClearKeys(Editor& editor, Arguments, std::ostream&) {
  if (EditError error = NeedAnimationEditor(editor)) return error;
  editor.ClearKeys();
  return std::nullopt;
}

EditError CopyPose(Editor& editor, Arguments, std::ostream&) {
  if (EditError error = NeedAnimationEditor(editor)) return error;
  if (!editor.CopyPose()) return std::string("the skeleton has no sequence-time tracks to copy");
  return std::nullopt;
}

EditError PastePose(Editor& editor, Arguments, std::ostream&) {
  if (EditError error = NeedAnimationEditor(editor)) return error;
  if (!editor.HasCopiedPose()) return std::string("no pose is copied; run 'copy-pose' first");
  editor.PastePose();
  return std::nullopt;
}

EditError AttachVertices(Editor& editor, Arguments, std::ostream&) {
  if (EditError error = NeedChosenNode(editor)) return error;
  if (EditError error = NeedSelection(editor)) return error;
  editor.Attach();
  return std::nullopt;
}

EditError DetachVertices(Editor& editor, Arguments, std::ostream& out) {
  if (EditError error = NeedChosenNode(editor)) return error;
  if (EditError error = NeedSelection(editor)) return error;
  // Like the window's warning: the others are unbound all the same.
  if (editor.Detach() == EditNotice::VerticesKeptBound) {
    out << "some vertices stay bound: a vertex must be bound to at least one bone\n";
  }
  return std::nullopt;
}

EditError SetVisible(Editor& editor, Arguments args, std::ostream&) {
  bool visible = true;
  if (EditError error = ReadOnOff(args[0], visible)) return error;
  if (EditError error = NeedBoneEditing(editor)) return error;
  if (!editor.GeosetInvisible()) {
    return "geoset " + std::to_string(editor.CurrentGeoset()) +
           " has no stepped alpha track to show or hide it with";
  }
  editor.SetGeosetInvisible(!visible);
  return std::nullopt;
}

void PrintNode(const Editor& editor, std::ostream& out) {
  const TBone* node = ChosenNode(editor);
  if (node == nullptr) return;
  out << Quoted(node->Node.Name) << (editor.SelectedNode()->Helper ? " helper" : " bone");
  for (std::size_t axis = 0; axis < 3; ++axis) {
    out << ' ';
    PrintNumber(out, node->Derived.PosePosition[axis]);
  }
  if (editor.SelectedNodeIsGlobal()) out << " global";
}

void PrintInfluences(const Editor& editor, std::ostream& out) {
  const char* separator = "";
  for (const std::string& name : editor.InfluencingNodes()) {
    out << separator << Quoted(name);
    separator = " ";
  }
}

}  // namespace tarkel::cli
