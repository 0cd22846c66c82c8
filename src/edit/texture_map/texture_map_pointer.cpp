/*
 * Handles mouse and wheel input for the texture map. A press records the pointer and, under a
 * point tool, snapshots the selected coordinates. Moves pan or zoom the view, grow a rubber band
 * under the select tool, or apply the step since the last move to the coordinates. A release turns
 * a drag into one undo entry, or finishes a click or rectangle selection. lastX_/lastY_ hold the
 * previous pointer position for each step, and pressX_/pressY_ hold the press point for the
 * rectangle.
 */
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "edit/texture_map/texture_map_editor.h"

namespace tarkel {

namespace {

constexpr int kPickReach = 5;       // pixels, |dx| + |dy|
constexpr int kRectangleStart = 5;  // pixels the pointer leaves the press point by, both ways
constexpr double kZoomPixels = 200;
constexpr double kPanPixels = 150;
// A drag of the move tool at zoom 1 crosses the texture in this many pixels.
constexpr double kMovePixelsU = 710;
constexpr double kMovePixelsV = 500;
constexpr double kScalePixels = 100;
// A fast drag must not turn the points inside out.
constexpr double kScaleFactorMin = 0.01;
constexpr double kWheelStepPixels = 20;

}  // namespace

void TextureMapEditor::MousePress(MouseButton button, int x, int y) {
  lastX_ = x;
  lastY_ = y;
  // Any other button only marks the right button as held, which pans in MouseMove.
  if (button != MouseButton::Left) {
    rightHeld_ = true;
    return;
  }
  // A second left press during a drag is ignored so the first snapshot stays.
  if (leftHeld_) return;
  if (viewTool_ == ViewTool::Work && tool_ != UvTool::Select) dragStart_ = SelectedCoordinates();
  pressX_ = x;
  pressY_ = y;
  leftHeld_ = true;
}

bool TextureMapEditor::MouseMove(int x, int y) {
  const int dx = x - lastX_;
  const int dy = y - lastY_;
  if (viewTool_ == ViewTool::Zoom && leftHeld_) {
    // Dragging up zooms in: 40 pixels up adds 0.2 to the zoom.
    ZoomBy(-dy);
    lastX_ = x;
    lastY_ = y;
    return true;
  }
  bool changed = false;
  if ((viewTool_ == ViewTool::Shift && leftHeld_) || rightHeld_) {
    // Panning slows as the zoom grows: at zoom 2, 300 pixels shift the pan by 1.
    const double step = static_cast<double>(view_.Zoom) * kPanPixels;
    view_.PanX = static_cast<float>(std::clamp(view_.PanX + dx / step, -10.0, 10.0));
    view_.PanY = static_cast<float>(std::clamp(view_.PanY + dy / step, -10.0, 10.0));
    changed = true;
  }
  const bool working = leftHeld_ && viewTool_ == ViewTool::Work;
  if (working && tool_ == UvTool::Select) {
    if (rectangle_ ||
        (std::abs(x - pressX_) > kRectangleStart && std::abs(y - pressY_) > kRectangleStart)) {
      rectangle_ = true;
      lastX_ = x;
      lastY_ = y;
      return true;
    }
  }
  // Needs the press snapshot, so only a drag that began under a point tool edits.
  if (working && dragStart_ && !selection_.empty()) {
    GiveTexCoords();
    const double zoom = view_.Zoom;
    switch (tool_) {
      case UvTool::Move:
        // At zoom 1, 71 pixels right move u by 0.1, and 50 pixels down move v by 0.1.
        MoveUvs(uvs_, selection_,
                {static_cast<float>(dx / (zoom * kMovePixelsU)),
                 static_cast<float>(dy / (zoom * kMovePixelsV))});
        break;
      case UvTool::Rotate:
        // One degree per pixel, positive when dragging left; the angle field follows.
        angle_ += static_cast<float>(-dx);
        RotateUvs(uvs_, selection_, static_cast<float>(-dx));
        break;
      case UvTool::Scale: {
        // 10 pixels up give a factor of 1.1. 150 pixels down would give -0.5 and are held at 0.01.
        // The percentages multiply by the same factor.
        const auto factor = static_cast<float>(std::max(-dy / kScalePixels + 1, kScaleFactorMin));
        scaleU_ *= factor;
        scaleV_ *= factor;
        ScaleUvs(uvs_, selection_, factor, factor);
        break;
      }
      case UvTool::Select:
        break;
    }
    ShowToolValues();
    changed = true;
  }
  lastX_ = x;
  lastY_ = y;
  return changed;
}

bool TextureMapEditor::MouseRelease(MouseButton button, int x, int y, PointerModifiers modifiers) {
  const bool wasLeft = button == MouseButton::Left && leftHeld_;
  // Any release clears both buttons.
  leftHeld_ = rightHeld_ = false;
  if (!wasLeft) return false;
  if (dragStart_) {
    UvCoordinatesEntry start = std::move(*dragStart_);
    dragStart_.reset();
    // A drag that brought the points back where they started leaves no undo entry.
    if (SelectedCoordinates().Coordinates == start.Coordinates) return false;
    undo_.Push(std::move(start));
    return true;
  }
  if (viewTool_ != ViewTool::Work || tool_ != UvTool::Select) return false;
  const std::vector<int32_t> before = selection_;
  if (!rectangle_) {
    if (const std::optional<int32_t> point = PointAt(x, y)) TogglePoint(*point, modifiers);
    return selection_ != before;
  }
  rectangle_ = false;
  // One step for the whole rectangle, however many points it toggles.
  std::vector<int32_t> next = selection_;
  if (!modifiers.Shift && !modifiers.Ctrl && !modifiers.Alt) next.clear();
  PointerModifiers each = modifiers;
  each.Alt = true;  // no emptying point by point
  const int left = std::min(pressX_, x);
  const int right = std::max(pressX_, x);
  const int top = std::min(pressY_, y);
  const int bottom = std::max(pressY_, y);
  for (const int32_t vertex : workSet_) {
    const std::array<double, 2> at = WindowPosition(vertex);
    // Positions are rounded to whole pixels and tested against the band edges inclusively.
    const double px = std::nearbyint(at[0]);
    const double py = std::nearbyint(at[1]);
    if (px >= left && px <= right && py >= top && py <= bottom) Toggle(next, vertex, each);
  }
  // The whole rectangle becomes a single undo entry.
  ChangeSelection(std::move(next));
  return selection_ != before;
}

std::optional<int32_t> TextureMapEditor::PointAt(int x, int y) const {
  std::optional<int32_t> nearest;
  double best = kPickReach;
  for (const int32_t vertex : workSet_) {
    const std::array<double, 2> at = WindowPosition(vertex);
    const double distance = std::abs(at[0] - x) + std::abs(at[1] - y);
    // Strictly closer than 5 (|dx| + |dy|) to count; on a tie the earlier working point wins.
    if (distance < best) {
      best = distance;
      nearest = vertex;
    }
  }
  return nearest;
}

void TextureMapEditor::ZoomBy(int pixels) {
  view_.Zoom = static_cast<float>(std::clamp(view_.Zoom + pixels / kZoomPixels,
                                             static_cast<double>(kTexZoomMin),
                                             static_cast<double>(kTexZoomMax)));
}

void TextureMapEditor::Wheel(int notches) {
  for (int i = 0; i < std::abs(notches); ++i) {
    // Each notch is recomputed from the current zoom, 20 pixels per unit of zoom: at zoom 2 a
    // notch moves 40 pixels (0.2). Zooming in moves at least 1 pixel, so a tiny zoom still grows.
    const auto pixels = static_cast<int>(std::lround(kWheelStepPixels * view_.Zoom));
    ZoomBy(notches > 0 ? std::max(pixels, 1) : -pixels);
  }
}

std::optional<RubberBand> TextureMapEditor::RubberBandRect() const {
  if (!rectangle_) return std::nullopt;
  // The band runs from the press point to the last position MouseMove stored.
  return RubberBand{pressX_, pressY_, lastX_, lastY_};
}

}  // namespace tarkel
