#pragma once

// The camera of the work area: three angles, a shift and a zoom, how the
// camera tools and fields change it, and the view presets. Pure values; the
// render module turns a camera into GL transforms.

#include <optional>
#include <string_view>

namespace tarkel {

struct ViewCamera {
  float RotationX = 180;  // degrees about x, applied last
  float RotationY = 0;
  float RotationZ = 0;  // degrees about z, applied first
  float ShiftX = 0;     // model units before zoom
  float ShiftY = 0;
  float Zoom = 0.99f;  // one model unit spans Zoom/200 of the half-height
  bool operator==(const ViewCamera&) const = default;
};

inline constexpr ViewCamera DefaultCamera{};

// The first look at a model (opening it and "Сброс"): the front view turned
// 30° about the vertical and tilted 20° down, as a unit seen straight from
// above is hard to read.
inline constexpr ViewCamera FirstLookCamera{250, 0, 60};

// The zoom the mouse can reach; a camera fitted to a model stays within it,
// so the first drag does not jump.
inline constexpr float kMouseZoomMin = 0.001f;
inline constexpr float kZoomMax = 40;

// The presets of the view-name menu, in menu order.
enum class ViewPreset { Left, Right, Top, Bottom, Front, Back, Reset };

// The angles of a preset; "Reset" restores the whole first-look camera, the
// others leave shift and zoom alone.
void ApplyPreset(ViewCamera& camera, ViewPreset preset);

// Which of the tool-row buttons is down: the work tools of the right panel
// or one of the three camera tools.
enum class ViewTool { Work, Zoom, Rotate, Shift };

enum class CameraField { X, Y, Z, Zoom };

// The text typed into a camera field under the current tool. A number within
// the field's range is stored and true returned; anything else leaves the
// camera as it was.
bool EnterCameraField(ViewCamera& camera, ViewTool tool, CameraField field, std::string_view text);

// The whole number a camera field shows under the current tool; nothing when
// the field has no meaning under it.
std::optional<int> CameraFieldValue(const ViewCamera& camera, ViewTool tool, CameraField field);

// Mouse drags, in window pixels (y grows downwards). A shift the mouse
// cannot reach (a model fitted far from the origin) is kept: a drag moves it
// by the pointer's motion, never pulled back to the limit nor pushed past it.
void DragShift(ViewCamera& camera, int lastX, int lastY, int x, int y);
void DragZoom(ViewCamera& camera, int lastY, int y);
// One degree per pixel; a drag begun with Shift turns about y instead of z.
void DragRotate(ViewCamera& camera, int lastX, int lastY, int x, int y, bool shiftAtPress);

// A wheel turn of `angle` units (120 a notch, positive away from the user):
// each notch away zooms in by 1.2, toward by 0.8, and part of a notch by the
// same part of a step.
void WheelZoom(ViewCamera& camera, int angle);

}  // namespace tarkel
