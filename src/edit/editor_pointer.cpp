#include <cstdlib>

#include "edit/editor.h"

namespace tarkel {

namespace {

// A drag that leaves this square around the press point becomes a rectangle.
constexpr int kClickSlack = 5;

}  // namespace

PointerOutcome Editor::MousePress(MouseButton button, int x, int y, PointerModifiers modifiers) {
  if (!HasModel()) return {};
  if (button != MouseButton::Right && !drag_.LeftButtonDown) {
    if (currentTool_ == MouseTool::RotateVertices) toolAccum_ = {};
    if (currentTool_ == MouseTool::ScaleVertices) toolAccum_ = {100, 100, 100};
    const bool vertexTool = currentTool_ == MouseTool::MoveVertices ||
                            currentTool_ == MouseTool::RotateVertices ||
                            currentTool_ == MouseTool::ScaleVertices;
    if (viewTool_ == ViewTool::Work && vertexTool) BeginToolDrag();
    const bool nodeTool =
        currentTool_ == MouseTool::MoveBone || currentTool_ == MouseTool::RotateBone;
    if (viewTool_ == ViewTool::Work && nodeTool && button == MouseButton::Left) {
      BeginNodeEdit(currentTool_ == MouseTool::RotateBone);
    }
  }
  PressButton(drag_, button, x, y, modifiers.Shift);
  return {};
}

PointerOutcome Editor::MouseMove(int x, int y, PointerModifiers modifiers) {
  PointerOutcome outcome;
  if (!HasModel()) return outcome;
  const int lastX = drag_.LastMouseX;
  const int lastY = drag_.LastMouseY;
  const ViewCamera before = camera_;
  outcome.Camera = MovePointer(drag_, camera_, viewTool_, x, y);
  if (outcome.Camera == CameraChange::Rotated) KeepCentreInPlace(camera_, before, turnCentre_);
  if (outcome.Camera != CameraChange::None) {
    dragDepth_ = true;
    return outcome;
  }
  if (!drag_.LeftButtonDown || viewTool_ != ViewTool::Work) return outcome;

  if (currentTool_ == MouseTool::SelectVertices) {
    if (rubberBand_ || std::abs(drag_.PressX - x) > kClickSlack ||
        std::abs(drag_.PressY - y) > kClickSlack) {
      rubberBand_ = tarkel::RubberBand{drag_.PressX, drag_.PressY, x, y};
      outcome.RubberBand = true;
    }
  } else if (nodeEdit_.Active) {
    DragNode(lastX, lastY, x, y, modifiers.Shift);
    outcome.Edited = true;
  } else if (toolDrag_.Active) {
    const uint64_t before = revision_;
    DragTool(lastX, lastY, x, y, modifiers.Shift);
    outcome.Edited = revision_ != before;
  }
  return outcome;
}

PointerOutcome Editor::MouseRelease(MouseButton button, int x, int y, PointerModifiers modifiers) {
  PointerOutcome outcome;
  const bool wasLeftDown = drag_.LeftButtonDown;
  ReleaseButton(drag_, button);
  if (!HasModel() || button == MouseButton::Right || !wasLeftDown) return outcome;

  const uint64_t before = revision_;
  EndToolDrag();
  EndNodeEdit();
  if (currentTool_ == MouseTool::ScaleVertices) {
    // The next press starts again from 100 %.
    toolAccum_ = {};
    fields_.Texts = {"100", "100", "100"};
  }
  if (rubberBand_) {
    const tarkel::RubberBand band = *rubberBand_;
    rubberBand_.reset();
    outcome.RubberBand = true;
    if (currentTool_ == MouseTool::SelectVertices) {
      SelectInRectangle(band.PressX, band.PressY, x, y, modifiers);
    }
  } else if (button == MouseButton::Left && viewTool_ == ViewTool::Work &&
             currentTool_ == MouseTool::SelectVertices) {
    ClickSelect(x, y, modifiers);
  } else if (button == MouseButton::Left && viewTool_ == ViewTool::Work &&
             currentTool_ == MouseTool::SelectNodes) {
    PickNode(x, y);
  }
  outcome.Edited = revision_ != before;
  return outcome;
}

void Editor::Wheel(int angle) {
  if (!HasModel()) return;
  WheelZoom(camera_, angle);
  dragDepth_ = true;
}

}  // namespace tarkel
