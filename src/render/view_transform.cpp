/*
 * Loads the projection matrix, then the model-view matrix, leaving model-view as the current GL
 * matrix mode for later drawing.
 */
#include "render/view_transform.h"

#include <GL/gl.h>

namespace tarkel {

void LoadMatrices(const ViewMatrices& matrices) {
  glMatrixMode(GL_PROJECTION);
  glLoadMatrixf(matrices.Projection.data());
  glMatrixMode(GL_MODELVIEW);
  glLoadMatrixf(matrices.ModelView.data());
}

}  // namespace tarkel
