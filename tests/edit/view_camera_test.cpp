#include "edit/view/view_camera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "edit/view/view_input.h"

namespace tarkel {
namespace {

TEST(ViewCamera, PresetsSetTheAnglesAndKeepShiftAndZoom) {
  struct Case {
    ViewPreset Preset;
    float X, Y, Z;
  };
  const Case cases[] = {{ViewPreset::Left, 90, 180, 0},  {ViewPreset::Right, 270, 0, 0},
                        {ViewPreset::Top, 180, 0, 0},    {ViewPreset::Bottom, 0, 0, 0},
                        {ViewPreset::Front, 270, 0, 90}, {ViewPreset::Back, 270, 0, 270}};
  for (const Case& c : cases) {
    ViewCamera camera{10, 20, 30, 5, -6, 2.5f};
    ApplyPreset(camera, c.Preset);
    EXPECT_EQ(camera, (ViewCamera{c.X, c.Y, c.Z, 5, -6, 2.5f}))
        << "preset " << static_cast<int>(c.Preset);
  }
}

TEST(ViewCamera, ResetRestoresTheFirstLook) {
  ViewCamera camera{10, 20, 30, 5, -6, 2.5f};
  ApplyPreset(camera, ViewPreset::Reset);
  EXPECT_EQ(camera, (ViewCamera{250, 0, 60, 0, 0, 0.99f}));
}

TEST(ViewCamera, FieldsAcceptNumbersWithinTheirRangesOnly) {
  struct Case {
    ViewTool Tool;
    CameraField Field;
    const char* Text;
    bool Accepted;
    float ViewCamera::*Target;
    float Stored;
  };
  const Case cases[] = {
      {ViewTool::Rotate, CameraField::X, "45", true, &ViewCamera::RotationX, 45},
      {ViewTool::Rotate, CameraField::Y, "360", true, &ViewCamera::RotationY, 360},
      {ViewTool::Rotate, CameraField::Z, "0", true, &ViewCamera::RotationZ, 0},
      {ViewTool::Rotate, CameraField::X, "361", false, &ViewCamera::RotationX, 180},
      {ViewTool::Rotate, CameraField::X, "-1", false, &ViewCamera::RotationX, 180},
      {ViewTool::Shift, CameraField::X, "-400", true, &ViewCamera::ShiftX, -400},
      {ViewTool::Shift, CameraField::Y, "400.5", false, &ViewCamera::ShiftY, 0},
      {ViewTool::Shift, CameraField::Z, "5", false, &ViewCamera::RotationZ, 0},
      {ViewTool::Work, CameraField::X, "5", false, &ViewCamera::RotationX, 180},
      {ViewTool::Zoom, CameraField::X, "5", false, &ViewCamera::ShiftX, 0},
      {ViewTool::Zoom, CameraField::Zoom, "250", true, &ViewCamera::Zoom, 2.5f},
      {ViewTool::Work, CameraField::Zoom, "2", true, &ViewCamera::Zoom, 0.02f},
      {ViewTool::Zoom, CameraField::Zoom, "1", false, &ViewCamera::Zoom, 0.99f},
      {ViewTool::Zoom, CameraField::Zoom, "4001", false, &ViewCamera::Zoom, 0.99f},
      {ViewTool::Zoom, CameraField::Zoom, "1e3", false, &ViewCamera::Zoom, 0.99f},
      {ViewTool::Rotate, CameraField::X, "abc", false, &ViewCamera::RotationX, 180},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    ViewCamera camera;
    EXPECT_EQ(EnterCameraField(camera, c.Tool, c.Field, c.Text), c.Accepted) << "case " << i;
    EXPECT_FLOAT_EQ(camera.*c.Target, c.Stored) << "case " << i;
    if (!c.Accepted) {
      EXPECT_EQ(camera, ViewCamera{}) << "case " << i;
    }
  }
}

TEST(ViewCamera, FieldValuesAreRoundedAndFollowTheTool) {
  const ViewCamera camera{180.4f, 12.5f, 13.5f, -3.6f, 7.2f, 0.99f};
  EXPECT_EQ(CameraFieldValue(camera, ViewTool::Rotate, CameraField::X), 180);
  EXPECT_EQ(CameraFieldValue(camera, ViewTool::Rotate, CameraField::Y), 12);  // half to even
  EXPECT_EQ(CameraFieldValue(camera, ViewTool::Rotate, CameraField::Z), 14);
  EXPECT_EQ(CameraFieldValue(camera, ViewTool::Shift, CameraField::X), -4);
  EXPECT_EQ(CameraFieldValue(camera, ViewTool::Shift, CameraField::Y), 7);
  EXPECT_EQ(CameraFieldValue(camera, ViewTool::Shift, CameraField::Z), std::nullopt);
  EXPECT_EQ(CameraFieldValue(camera, ViewTool::Work, CameraField::X), std::nullopt);
  EXPECT_EQ(CameraFieldValue(camera, ViewTool::Work, CameraField::Zoom), 99);
}

TEST(ViewCamera, RotationDragsTurnOneDegreePerPixelAndWrapOnce) {
  ViewCamera camera;
  camera.RotationZ = 5;
  DragRotate(camera, 100, 100, 108, 95, false);  // 8 right, 5 up
  EXPECT_FLOAT_EQ(camera.RotationZ, 357);
  EXPECT_FLOAT_EQ(camera.RotationX, 185);
  EXPECT_FLOAT_EQ(camera.RotationY, 0);

  DragRotate(camera, 0, 0, 20, 0, true);  // Shift at the press turns about y
  EXPECT_FLOAT_EQ(camera.RotationY, 20);
  EXPECT_FLOAT_EQ(camera.RotationZ, 357);

  camera.RotationX = 350;
  DragRotate(camera, 0, 10, 0, 0, false);  // exactly 360 stays
  EXPECT_FLOAT_EQ(camera.RotationX, 360);
  DragRotate(camera, 0, 1, 0, 0, false);
  EXPECT_FLOAT_EQ(camera.RotationX, 1);
}

TEST(ViewCamera, ZoomDragsAndWheelStepsScaleAndClamp) {
  ViewCamera camera;
  camera.Zoom = 1;
  WheelZoom(camera, 120);
  EXPECT_FLOAT_EQ(camera.Zoom, 1.2f);
  WheelZoom(camera, -120);
  EXPECT_FLOAT_EQ(camera.Zoom, 1.2f * 0.8f);
  WheelZoom(camera, 60);  // half a notch: half a step
  EXPECT_FLOAT_EQ(camera.Zoom, 1.2f * 0.8f * std::sqrt(1.2f));

  camera.Zoom = 0.002f;
  DragZoom(camera, 0, 100);  // 0.002 × (1 − 1) = 0
  EXPECT_FLOAT_EQ(camera.Zoom, 0.001f);
  camera.Zoom = 39;
  DragZoom(camera, 100, 0);
  EXPECT_FLOAT_EQ(camera.Zoom, 40);
}

TEST(ViewCamera, ShiftDragsDivideByTheZoomAndStopAtTheLimit) {
  ViewCamera camera;
  camera.Zoom = 2;
  DragShift(camera, 10, 10, 30, 0);
  EXPECT_FLOAT_EQ(camera.ShiftX, 10);
  EXPECT_FLOAT_EQ(camera.ShiftY, 5);
  camera.Zoom = 0.5f;
  for (int step = 0; step < 10; ++step) DragShift(camera, 0, 0, -200, 200);
  EXPECT_FLOAT_EQ(camera.ShiftX, -600);
  EXPECT_FLOAT_EQ(camera.ShiftY, -600);
  // A shift fitted beyond the limit moves back freely and no further out.
  camera.Zoom = 1;
  camera.ShiftX = -3000;
  camera.ShiftY = 3000;
  DragShift(camera, 0, 0, -10, -10);
  EXPECT_FLOAT_EQ(camera.ShiftX, -3000);
  EXPECT_FLOAT_EQ(camera.ShiftY, 3000);
  DragShift(camera, 0, 0, 20, 20);
  EXPECT_FLOAT_EQ(camera.ShiftX, -2980);
  EXPECT_FLOAT_EQ(camera.ShiftY, 2980);
}

TEST(ViewInput, TheRightButtonShiftsUnderEveryToolAndTheLeftFollowsTheTool) {
  for (const ViewTool tool : {ViewTool::Work, ViewTool::Zoom, ViewTool::Rotate}) {
    ViewDrag drag;
    ViewCamera camera;
    camera.Zoom = 1;
    PressButton(drag, MouseButton::Right, 50, 50, false);
    EXPECT_EQ(MovePointer(drag, camera, tool, 60, 40), CameraChange::Shifted);
    EXPECT_EQ(camera, (ViewCamera{180, 0, 0, 10, 10, 1}));
    ReleaseButton(drag, MouseButton::Right);
    EXPECT_EQ(MovePointer(drag, camera, tool, 0, 0), CameraChange::None);
  }
  const std::pair<ViewTool, CameraChange> leftDrags[] = {{ViewTool::Work, CameraChange::None},
                                                         {ViewTool::Zoom, CameraChange::Zoomed},
                                                         {ViewTool::Rotate, CameraChange::Rotated},
                                                         {ViewTool::Shift, CameraChange::Shifted}};
  for (const auto& [tool, change] : leftDrags) {
    ViewDrag drag;
    ViewCamera camera;
    PressButton(drag, MouseButton::Left, 5, 5, false);
    EXPECT_EQ(MovePointer(drag, camera, tool, 6, 6), change);
    EXPECT_EQ(drag.LastMouseX, 6);
  }
}

TEST(ViewInput, ASecondButtonKeepsWhereTheDragBegan) {
  ViewDrag drag;
  PressButton(drag, MouseButton::Left, 5, 6, true);
  PressButton(drag, MouseButton::Middle, 30, 40, false);
  EXPECT_EQ(drag.PressX, 5);
  EXPECT_EQ(drag.PressY, 6);
  EXPECT_EQ(drag.LastMouseX, 30);
  EXPECT_FALSE(drag.ShiftAtPress);
}

}  // namespace
}  // namespace tarkel
