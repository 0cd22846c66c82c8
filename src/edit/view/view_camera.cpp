#include "edit/view/view_camera.h"

#include <algorithm>
#include <cmath>

#include "edit/number_text.h"

namespace tarkel {

namespace {

constexpr float kMouseShiftLimit = 600;  // wider than the fields accept
constexpr float kFieldShiftLimit = 400;
constexpr float kFieldZoomMin = 0.02f;
constexpr double kWheelNotch = 120;

struct PresetAngles {
  float X, Y, Z;
};

PresetAngles AnglesOf(ViewPreset preset) {
  switch (preset) {
    case ViewPreset::Left:
      return {90, 180, 0};
    case ViewPreset::Right:
      return {270, 0, 0};
    case ViewPreset::Top:
      return {180, 0, 0};
    case ViewPreset::Bottom:
      return {0, 0, 0};
    case ViewPreset::Front:
      return {270, 0, 90};
    case ViewPreset::Back:
      return {270, 0, 270};
    case ViewPreset::Reset:
      break;
  }
  return {FirstLookCamera.RotationX, FirstLookCamera.RotationY, FirstLookCamera.RotationZ};
}

// An angle wrapped once into range; exactly 360 stays.
float WrapOnce(float degrees) {
  if (degrees < 0) return degrees + 360;
  if (degrees > 360) return degrees - 360;
  return degrees;
}

float ShiftByMouse(float shift, float delta) {
  return std::clamp(shift + delta, std::min(shift, -kMouseShiftLimit),
                    std::max(shift, kMouseShiftLimit));
}

// The camera value a field edits under a tool, or nothing.
float* FieldTarget(ViewCamera& camera, ViewTool tool, CameraField field) {
  if (field == CameraField::Zoom) return &camera.Zoom;
  if (tool == ViewTool::Rotate) {
    switch (field) {
      case CameraField::X:
        return &camera.RotationX;
      case CameraField::Y:
        return &camera.RotationY;
      case CameraField::Z:
        return &camera.RotationZ;
      case CameraField::Zoom:
        break;
    }
  }
  if (tool == ViewTool::Shift) {
    if (field == CameraField::X) return &camera.ShiftX;
    if (field == CameraField::Y) return &camera.ShiftY;
  }
  return nullptr;
}

}  // namespace

void ApplyPreset(ViewCamera& camera, ViewPreset preset) {
  if (preset == ViewPreset::Reset) {
    camera = FirstLookCamera;
    return;
  }
  const PresetAngles angles = AnglesOf(preset);
  camera.RotationX = angles.X;
  camera.RotationY = angles.Y;
  camera.RotationZ = angles.Z;
}

bool EnterCameraField(ViewCamera& camera, ViewTool tool, CameraField field, std::string_view text) {
  float* target = FieldTarget(camera, tool, field);
  const std::optional<float> typed = ParseNumberText(text);
  if (target == nullptr || !typed) return false;
  float value = *typed;
  float low = 0;
  float high = 360;
  if (field == CameraField::Zoom) {
    value /= 100;
    low = kFieldZoomMin;
    high = kZoomMax;
  } else if (tool == ViewTool::Shift) {
    low = -kFieldShiftLimit;
    high = kFieldShiftLimit;
  }
  if (value < low || value > high) return false;
  *target = value;
  return true;
}

std::optional<int> CameraFieldValue(const ViewCamera& camera, ViewTool tool, CameraField field) {
  ViewCamera copy = camera;
  const float* value = FieldTarget(copy, tool, field);
  if (value == nullptr) return std::nullopt;
  const float shown = field == CameraField::Zoom ? *value * 100 : *value;
  return static_cast<int>(std::lrint(shown));
}

void DragShift(ViewCamera& camera, int lastX, int lastY, int x, int y) {
  camera.ShiftX = ShiftByMouse(camera.ShiftX, static_cast<float>(x - lastX) / camera.Zoom);
  camera.ShiftY = ShiftByMouse(camera.ShiftY, static_cast<float>(lastY - y) / camera.Zoom);
}

void DragZoom(ViewCamera& camera, int lastY, int y) {
  camera.Zoom = std::clamp(camera.Zoom + 0.01f * camera.Zoom * static_cast<float>(lastY - y),
                           kMouseZoomMin, kZoomMax);
}

void DragRotate(ViewCamera& camera, int lastX, int lastY, int x, int y, bool shiftAtPress) {
  if (shiftAtPress) {
    camera.RotationY += static_cast<float>(x - lastX);
  } else {
    camera.RotationZ += static_cast<float>(lastX - x);
  }
  camera.RotationX += static_cast<float>(lastY - y);
  camera.RotationX = WrapOnce(camera.RotationX);
  camera.RotationY = WrapOnce(camera.RotationY);
  camera.RotationZ = WrapOnce(camera.RotationZ);
}

void WheelZoom(ViewCamera& camera, int angle) {
  // A notch is 120 units; finer wheels and touchpads turn by parts of one
  // and zoom by the same part of a step.
  const double notches = static_cast<double>(angle) / kWheelNotch;
  const double factor = angle > 0 ? std::pow(1.2, notches) : std::pow(0.8, -notches);
  camera.Zoom = std::clamp(static_cast<float>(static_cast<double>(camera.Zoom) * factor),
                           kMouseZoomMin, kZoomMax);
}

}  // namespace tarkel
