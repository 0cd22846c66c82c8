#include "render/view_transform.h"

#include <GL/gl.h>

#include "edit/camera_matrices.h"

namespace tarkel {

namespace {

void LoadMatrices(const ViewMatrices& matrices) {
  glMatrixMode(GL_PROJECTION);
  glLoadMatrixf(matrices.Projection.data());
  glMatrixMode(GL_MODELVIEW);
  glLoadMatrixf(matrices.ModelView.data());
}

}  // namespace

void ApplyView(const ViewCamera& camera, float aspect) {
  LoadMatrices(CameraMatrices(camera, aspect, kViewDepthScale));
}

void ApplyDragProjection(const ViewCamera& camera, int width, int height) {
  const float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
  LoadMatrices(CameraMatrices(camera, aspect, kDragDepthScale));
}

}  // namespace tarkel
