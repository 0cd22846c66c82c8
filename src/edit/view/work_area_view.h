#pragma once

// The work area's camera and pointer: the camera and how it frames a model,
// the work area's size, the camera tool, and which button drags. Every
// drawing and every pick takes its matrices from here, so they agree.

#include <optional>
#include <string_view>

#include "edit/view/camera_matrices.h"
#include "edit/view/view_camera.h"
#include "edit/view/view_input.h"
#include "model/model.h"

namespace tarkel {

class WorkAreaView {
 public:
  const ViewCamera& Camera() const { return camera_; }
  ViewTool Tool() const { return tool_; }
  void SetTool(ViewTool tool) { tool_ = tool; }
  Viewport GetViewport() const { return viewport_; }
  const ViewDrag& Drag() const { return drag_; }
  bool ButtonHeld() const { return drag_.LeftButtonDown || drag_.RightButtonDown; }

  // The camera as the work area loads it now: drags, wheel steps and
  // resizes use the deeper range, presets, typed values and loading the
  // view's own.
  ViewMatrices Matrices() const;
  ScreenProjector Projector() const { return {Matrices(), viewport_}; }

  // A model just opened: the work tools, no drag, the first look framed.
  void Open(const Model& model);
  // "Сброс" is the first look framed; every other preset frames the model
  // under its angles.
  void ApplyPreset(ViewPreset preset, const Model& model);
  // "Показать всю модель": framed under the current angles.
  void Fit(const Model& model);
  // The model framed as seen turned `yaw` degrees about the vertical from
  // the front and tilted `pitch` degrees down (the first look is 30, 20).
  void LookFrom(float yaw, float pitch, const Model& model);
  // A camera field left or confirmed with Enter; false = refused. Typed
  // angles turn about the model's middle.
  bool EnterField(CameraField field, std::string_view text);
  std::optional<int> FieldValue(CameraField field) const;
  // Until the camera is changed, a resize frames the model again for the
  // work area's new shape.
  void SetViewportSize(int width, int height, const Model& model);

  void Press(MouseButton button, int x, int y, bool shiftHeld);
  // The camera part of a pointer move; None leaves the move to the tools.
  CameraChange Move(int x, int y);
  void Release(MouseButton button);
  void Wheel(int angle);

 private:
  void Reset(const Model& model);
  void FrameFrom(const ViewCamera& start, const Model& model);

  ViewCamera camera_;
  // The depth scale that holds the whole model; the matrices never use a
  // shallower range than the described ones.
  float fittedDepthScale_ = kViewDepthScale;
  // The camera as the last fit left it.
  std::optional<ViewCamera> fittedCamera_;
  // The middle of the model as the last fit framed it: the camera turns
  // about it, so the model stays in view.
  Vec3 turnCentre_;
  ViewTool tool_ = ViewTool::Work;
  ViewDrag drag_;
  Viewport viewport_;
  bool dragDepth_ = false;
};

}  // namespace tarkel
