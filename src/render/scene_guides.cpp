#include <GL/gl.h>

#include "render/scene.h"

namespace tarkel {

namespace {

// Lines i·step for i = -count..count across ±extent, in the enabled planes in
// the order XY, XZ, YZ.
void DrawGrid(const ViewOptions& view, int count, float step) {
  constexpr float kExtent = 256;
  glBegin(GL_LINES);
  for (int i = -count; i <= count; ++i) {
    const float b = step * static_cast<float>(i);
    if (view.GridXY) {
      glVertex3f(b, -kExtent, 0);
      glVertex3f(b, kExtent, 0);
      glVertex3f(-kExtent, b, 0);
      glVertex3f(kExtent, b, 0);
    }
    if (view.GridXZ) {
      glVertex3f(b, 0, -kExtent);
      glVertex3f(b, 0, kExtent);
      glVertex3f(-kExtent, 0, b);
      glVertex3f(kExtent, 0, b);
    }
    if (view.GridYZ) {
      glVertex3f(0, b, -kExtent);
      glVertex3f(0, b, kExtent);
      glVertex3f(0, -kExtent, b);
      glVertex3f(0, kExtent, b);
    }
  }
  glEnd();
}

}  // namespace

void DrawGuides(const ViewOptions& view) {
  // Axes, in drawing coordinates (they are symmetric; the tips show +x, +y
  // and +z of the drawing, so the green tip points to negative model y).
  glLineWidth(2.5f);
  glBegin(GL_LINES);
  glColor3f(1, 0, 0);
  glVertex3f(-200, 0, 0);
  glVertex3f(200, 0, 0);
  glColor3f(0, 1, 0);
  glVertex3f(0, -200, 0);
  glVertex3f(0, 200, 0);
  glColor3f(0, 0, 1);
  glVertex3f(0, 0, -200);
  glVertex3f(0, 0, 200);
  glEnd();

  glLineWidth(5);
  glBegin(GL_LINES);
  glColor3f(0, 0, 1);
  glVertex3f(0, 0, 200);
  glVertex3f(0, 0, 210);
  glColor3f(1, 0, 0);
  glVertex3f(200, 0, 0);
  glVertex3f(210, 0, 0);
  glColor3f(0, 1, 0);
  glVertex3f(0, 200, 0);
  glVertex3f(0, 210, 0);
  glEnd();
  glLineWidth(1);

  if (view.FineGrid) {
    glColor3f(0.5f, 0.5f, 0.5f);
    DrawGrid(view, 32, 8);
  }
  glColor3f(0, 0, 0);
  DrawGrid(view, 4, 64);
}

}  // namespace tarkel
