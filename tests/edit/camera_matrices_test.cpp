#include "edit/camera_matrices.h"

#include <gtest/gtest.h>

namespace tarkel {
namespace {

constexpr float kDepth = kViewDepthScale;

// A camera with no rotation and zoom 200 maps a model point straight to
// clip space: (x / aspect, -y, z · depth).
TEST(ViewMatrices, ModelPointsAreDrawnWithTheYFlip) {
  const ViewCamera straight{0, 0, 0, 0, 0, 200};
  const auto clip = ModelToClip(CameraMatrices(straight, 2, kDepth), 10, 20, 30);
  EXPECT_FLOAT_EQ(clip[0], 5);
  EXPECT_FLOAT_EQ(clip[1], -20);
  EXPECT_NEAR(clip[2], 30 * kDepth, 1e-6);
  EXPECT_FLOAT_EQ(clip[3], 1);
}

TEST(ViewMatrices, TheDefaultViewLooksDownWithModelYUp) {
  // 180 degrees about x undoes the flip for y and turns z away.
  const auto clip = ModelToClip(CameraMatrices(DefaultCamera, 1, kDepth), 100, 50, 40);
  const float scale = DefaultCamera.Zoom / 200;
  EXPECT_NEAR(clip[0], 100 * scale, 1e-5);
  EXPECT_NEAR(clip[1], 50 * scale, 1e-5);
  EXPECT_NEAR(clip[2], -40 * kDepth, 1e-5);
}

TEST(ViewMatrices, ShiftMovesThePictureBeforeTheZoom) {
  const ViewCamera shifted{0, 0, 0, 10, -20, 100};
  const auto clip = ModelToClip(CameraMatrices(shifted, 1, kDragDepthScale), 0, 0, 0);
  EXPECT_FLOAT_EQ(clip[0], 5);
  EXPECT_FLOAT_EQ(clip[1], -10);
}

TEST(ViewMatrices, RotationsApplyZFirstThenYThenX) {
  // z by 90 turns +x into +y of the drawing, which is then shown as is.
  const ViewCamera turned{0, 0, 90, 0, 0, 200};
  const auto clip = ModelToClip(CameraMatrices(turned, 1, kDepth), 1, 0, 0);
  EXPECT_NEAR(clip[0], 0, 1e-6);
  EXPECT_NEAR(clip[1], 1, 1e-6);
  // y by 90 turns +z of the drawing into +x.
  const ViewCamera aboutY{0, 90, 0, 0, 0, 200};
  const auto side = ModelToClip(CameraMatrices(aboutY, 1, 1), 0, 0, 1);
  EXPECT_NEAR(side[0], 1, 1e-6);
  EXPECT_NEAR(side[2], 0, 1e-6);
}

}  // namespace
}  // namespace tarkel
