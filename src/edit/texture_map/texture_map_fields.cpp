/*
 * Fills the two coordinate fields for the current tool and turns typed text back into point
 * commands. The move and select tools show the selection's centre, the rotate tool its running
 * angle and the scale tool its running percentages. EnterFields turns each typed value into a
 * change from that running value, so the fields and the points stay in step. Zoom and pan fields
 * are parsed, clamped and formatted here too.
 */
#include <algorithm>
#include <charconv>
#include <cmath>

#include "edit/number_text.h"
#include "edit/texture_map/texture_map_editor.h"

namespace tarkel {

namespace {

constexpr int kFieldDigits = 15;
constexpr int kFieldDecimals = 5;
constexpr float kPercentMin = 1;
constexpr float kPercentMax = 6000;

std::string Fixed(float value) {
  return FormatFixed(value, kFieldDigits, kFieldDecimals);
}

// The shortest text that reads back as the value ("30", "12.5").
std::string Shortest(float value) {
  char text[32];
  const std::to_chars_result result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

std::string Percent(float value) {
  // Rounds half away from zero: 12.5 shows as "13".
  return std::to_string(std::lround(value));
}

bool IsPercent(std::optional<float> typed) {
  return typed && *typed >= kPercentMin && *typed <= kPercentMax;
}

}  // namespace

void TextureMapEditor::SetTool(UvTool tool) {
  tool_ = tool;
  fields_.Editable = tool != UvTool::Select;
  fields_.VShown = tool != UvTool::Rotate;
  // Choosing rotate counts the angle from the points as they are now.
  if (tool == UvTool::Rotate) angle_ = 0;
  ShowToolValues();
}

void TextureMapEditor::ShowToolValues() {
  switch (tool_) {
    case UvTool::Select:
    case UvTool::Move: {
      const Vec2 centre = Centre();
      fields_.U = Fixed(centre.u);
      fields_.V = Fixed(centre.v);
      return;
    }
    case UvTool::Rotate:
      fields_.U = Shortest(angle_);
      fields_.V = "0";
      return;
    case UvTool::Scale:
      fields_.U = Percent(scaleU_);
      fields_.V = Percent(scaleV_);
      return;
  }
}

bool TextureMapEditor::EnterFields(std::string_view u, std::string_view v) {
  // Refused during a mouse drag, where the running values are changing under the pointer.
  if (tool_ == UvTool::Select || ButtonHeld()) return false;
  const std::optional<float> typedU = ParseNumberText(u);
  const std::optional<float> typedV = ParseNumberText(v);
  const bool takesV = tool_ != UvTool::Rotate;
  const bool refused = !typedU || (takesV && !typedV) ||
                       (tool_ == UvTool::Scale && (!IsPercent(typedU) || !IsPercent(typedV)));
  if (refused) {
    ShowToolValues();
    return false;
  }
  switch (tool_) {
    case UvTool::Move: {
      const Vec2 centre = Centre();
      // The typed centre minus the current centre gives the shift: centre (0.2, 0.5) with typed
      // 0.3 and 0.5 moves by (0.1, 0).
      return MovePoints({*typedU - centre.u, *typedV - centre.v});
    }
    case UvTool::Rotate: {
      // Only the difference is turned: with 10 shown, typing 30 turns by 20.
      const float turn = *typedU - angle_;
      angle_ = *typedU;
      const bool turned = RotatePoints(turn);
      // Rewrites the field from the new running value, which also normalises the text ("30.0"
      // shows as "30").
      ShowToolValues();
      return turned;
    }
    case UvTool::Scale: {
      // The typed percentage over the running one gives the factor: 100 to 150 gives 1.5, then 150
      // to 75 gives 0.5.
      const float factorU = *typedU / scaleU_;
      const float factorV = *typedV / scaleV_;
      scaleU_ = *typedU;
      scaleV_ = *typedV;
      const bool scaled = ScalePoints(factorU, factorV);
      ShowToolValues();
      return scaled;
    }
    case UvTool::Select:
      break;
  }
  return false;
}

void TextureMapEditor::SetViewportSize(int width, int height) {
  viewport_ = {std::max(width, 1), std::max(height, 1)};
}

std::array<double, 2> TextureMapEditor::WindowPosition(int32_t vertex) const {
  return UvToWindow(Transform(), viewport_, Uv(vertex));
}

void TextureMapEditor::ResetView() {
  view_ = TextureMapView{};
  viewTool_ = ViewTool::Work;
}

bool TextureMapEditor::EnterZoom(std::string_view text) {
  const std::optional<float> typed = ParseNumberText(text);
  if (!typed) return false;
  // The field is in percent, and the view keeps a factor: 250 becomes 2.5 before clamping.
  view_.Zoom = std::clamp(*typed / 100, kTexZoomMin, kTexZoomMax);
  return true;
}

bool TextureMapEditor::EnterPan(int axis, std::string_view text) {
  const std::optional<float> typed = ParseNumberText(text);
  if (!typed) return false;
  (axis == 0 ? view_.PanX : view_.PanY) = std::clamp(*typed, -kTexPanTypedLimit, kTexPanTypedLimit);
  return true;
}

std::string TextureMapEditor::ZoomText() const {
  return Percent(view_.Zoom * 100);
}

std::string TextureMapEditor::PanText(int axis) const {
  return Fixed(axis == 0 ? view_.PanX : view_.PanY);
}

}  // namespace tarkel
