/*
 * Each view setter stores one value in the view options and calls Changed. SceneObjects builds the
 * drawable list, posed at the edited frame in the animation editor, and marks the highlighted node
 * unless it is a bone or helper while bones are being edited. ObjectAt picks from that same list
 * at a screen point.
 */
#include "edit/editor.h"

namespace tarkel {

void Editor::SetViewMode(ViewMode mode) {
  view_.Mode = mode;
  Changed();
}

// `option` can point at any bool member of ViewOptions, so this one setter serves every on/off
// view option.
void Editor::SetViewToggle(bool ViewOptions::*option, bool on) {
  view_.*option = on;
  Changed();
}

void Editor::SetTeamColor(int index) {
  view_.TeamColor = index;
  Changed();
}

void Editor::SetLighting(bool on) {
  view_.LightingOn = on;
  Changed();
}

std::vector<SceneObject> Editor::SceneObjects() const {
  if (!HasModel()) return {};
  std::optional<PosedFrame> posed;
  if (currentModule_ == EditorModule::AnimationEditor) {
    const NodeEditFrame shown = EditedFrame();
    posed = PosedFrame{shown.Frame, shown.Interval};
  }
  std::vector<SceneObject> objects = ListSceneObjects(model_, view_, posed);
  if (const std::optional<NodeHandle> node = HighlightedNode()) {
    const bool skeleton = node->Kind == NodeKind::Bone || node->Kind == NodeKind::Helper;
    if (!(skeleton && BoneEditing())) HighlightNodeObject(model_, *node, posed, objects);
  }
  return objects;
}

std::optional<NodeHandle> Editor::HighlightedNode() const {
  // A stored highlight is reported only while NodeHeader still finds that node in the model.
  if (!highlightedNode_ || NodeHeader(model_, *highlightedNode_) == nullptr) return std::nullopt;
  return highlightedNode_;
}

std::optional<SceneObject> Editor::ObjectAt(int x, int y) const {
  std::vector<SceneObject> objects = SceneObjects();
  const std::optional<std::size_t> picked = PickSceneObject(objects, Projector(), x, y);
  if (!picked) return std::nullopt;
  return std::move(objects[*picked]);
}

}  // namespace tarkel
