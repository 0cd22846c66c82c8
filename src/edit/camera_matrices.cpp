/*
 * Builds the view's projection and model-view matrices on the CPU from the camera's zoom, shift
 * and rotations, and maps model points to clip space through them. Matrices are column-major, with
 * row r, column c at index c*4+r, and every helper here follows that layout.
 */
#include "edit/camera_matrices.h"

#include <cmath>

namespace tarkel {

namespace {

constexpr Matrix4 kIdentity{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

Matrix4 Multiply(const Matrix4& a, const Matrix4& b) {
  Matrix4 product{};
  for (int column = 0; column < 4; ++column) {
    for (int row = 0; row < 4; ++row) {
      float sum = 0;
      // product[c*4+r] sums a(r,k)·b(k,c), the ordinary a·b, so in a·b·v the matrix b acts first.
      for (int k = 0; k < 4; ++k) sum += a[k * 4 + row] * b[column * 4 + k];
      product[column * 4 + row] = sum;
    }
  }
  return product;
}

Matrix4 Scale(float x, float y, float z) {
  Matrix4 m = kIdentity;
  m[0] = x;
  m[5] = y;
  m[10] = z;
  return m;
}

Matrix4 Translate(float x, float y, float z) {
  Matrix4 m = kIdentity;
  m[12] = x;
  m[13] = y;
  m[14] = z;
  return m;
}

// A rotation about a coordinate axis (0 x, 1 y, 2 z), as glRotatef builds it.
Matrix4 Rotate(float degrees, int axis) {
  // A value of 90 degrees gives cos about 0 and sin 1.
  const double radians = static_cast<double>(degrees) * 3.14159265358979323846 / 180.0;
  const auto c = static_cast<float>(std::cos(radians));
  const auto s = static_cast<float>(std::sin(radians));
  Matrix4 m = kIdentity;
  // For axis 2 (z), a=0 and b=1, giving m[1]=s and m[4]=-s.
  const int a = (axis + 1) % 3;  // the two axes the rotation mixes
  const int b = (axis + 2) % 3;
  m[a * 4 + a] = c;
  m[b * 4 + b] = c;
  m[a * 4 + b] = s;  // column a, row b
  m[b * 4 + a] = -s;
  return m;
}

}  // namespace

ViewMatrices CameraMatrices(const ViewCamera& camera, float aspect, float depthScale) {
  // A zoom of 200 gives scale 1; x is also divided by aspect, so aspect 2 halves it.
  const float scale = camera.Zoom / 200;
  ViewMatrices matrices;
  // Acting on a point right to left: rotate about x, then shift, then scale, so the shift is
  // scaled by the zoom too.
  matrices.Projection = Multiply(Multiply(Scale(scale / aspect, scale, depthScale),
                                          Translate(camera.ShiftX, camera.ShiftY, 0)),
                                 Rotate(camera.RotationX, 0));
  matrices.ModelView = Multiply(Rotate(camera.RotationY, 1), Rotate(camera.RotationZ, 2));
  return matrices;
}

std::array<float, 4> ModelToClip(const ViewMatrices& matrices, float x, float y, float z) {
  const Matrix4 combined = Multiply(matrices.Projection, matrices.ModelView);
  // y is negated before the matrices act.
  const float drawn[4] = {x, -y, z, 1};
  std::array<float, 4> clip{};
  for (int row = 0; row < 4; ++row) {
    // clip = combined·(x, -y, z, 1); with matrices from CameraMatrices the bottom row stays
    // 0,0,0,1, so w comes out 1.
    for (int k = 0; k < 4; ++k) clip[row] += combined[k * 4 + row] * drawn[k];
  }
  return clip;
}

}  // namespace tarkel
