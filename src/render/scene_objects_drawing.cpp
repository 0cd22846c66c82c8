#include "render/scene_objects_drawing.h"

#include <GL/gl.h>

#include <array>
#include <cmath>
#include <numbers>
#include <optional>

namespace tarkel {

namespace {

// Half the size of a mark on screen, in pixels.
constexpr float kMarkPixels = 6;

struct Colour {
  float R = 0;
  float G = 0;
  float B = 0;
};

// Apart from each other and from what the picture already uses (white
// wireframes, blue and red vertices, the green, yellow and black nodes of the
// bone overlay, the axes).
Colour ColourOf(SceneObjectKind kind) {
  switch (kind) {
    case SceneObjectKind::Attachment:
      return {1, 0, 1};
    case SceneObjectKind::Light:
      return {1, 0.85f, 0};
    case SceneObjectKind::Camera:
      return {0.5f, 0.2f, 0.9f};
    case SceneObjectKind::CollisionShape:
      return {0, 0.75f, 0.75f};
    case SceneObjectKind::EventObject:
      return {0.55f, 0.3f, 0.05f};
    case SceneObjectKind::Emitter:
      return {1, 0.45f, 0};
    case SceneObjectKind::Bone:
    case SceneObjectKind::Helper:
      return {0, 1, 0};  // as the bone overlay draws its nodes
  }
  return {};
}

// A highlighted mark: the chosen node's, twice the size, in one colour no
// kind has.
constexpr Colour kHighlightColour = {1, 1, 1};
constexpr float kHighlightScale = 2;

void Vertex(const Vec3& p) {
  glVertex3f(p.x, -p.y, p.z);
}

void Line(const Vec3& from, const Vec3& to) {
  Vertex(from);
  Vertex(to);
}

bool IsFinite(const Vec3& p) {
  return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

// The model length one pixel spans at `at`, so a mark keeps its size on
// screen; 0 when the camera cannot say.
float PixelLength(const ScreenProjector& projector, const Vec3& at) {
  const WindowPoint p = projector.Project(at);
  const std::optional<Vec3> here = projector.Unproject(p.X, p.Y, p.Depth);
  const std::optional<Vec3> beside = projector.Unproject(p.X + 1, p.Y, p.Depth);
  if (!here || !beside) return 0;
  const Vec3 step = *beside - *here;
  const float length = std::sqrt(Dot(step, step));
  return std::isfinite(length) ? length : 0;
}

constexpr std::array<Vec3, 3> kAxes = {Vec3{1, 0, 0}, Vec3{0, 1, 0}, Vec3{0, 0, 1}};

void Cross3(const Vec3& p, float size) {
  for (const Vec3& axis : kAxes) Line(p - axis * size, p + axis * size);
}

void Diamond(const Vec3& p, float size) {
  const Vec3 top = p + kAxes[2] * size;
  const Vec3 bottom = p - kAxes[2] * size;
  const std::array<Vec3, 4> waist = {p + kAxes[0] * size, p + kAxes[1] * size, p - kAxes[0] * size,
                                     p - kAxes[1] * size};
  for (std::size_t i = 0; i < waist.size(); ++i) {
    Line(waist[i], waist[(i + 1) % waist.size()]);
    Line(waist[i], top);
    Line(waist[i], bottom);
  }
}

// Three rings about the axes: a ball.
void Ball(const Vec3& p, float size) {
  constexpr int kSegments = 16;
  for (std::size_t axis = 0; axis < kAxes.size(); ++axis) {
    const Vec3& u = kAxes[(axis + 1) % kAxes.size()];
    const Vec3& v = kAxes[(axis + 2) % kAxes.size()];
    const auto point = [&](int i) {
      const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / kSegments;
      return p + u * (size * std::cos(angle)) + v * (size * std::sin(angle));
    };
    for (int i = 0; i < kSegments; ++i) Line(point(i), point(i + 1));
  }
}

void Star(const Vec3& p, float size) {
  Cross3(p, size * 1.4f);
  const float d = size / std::sqrt(3.0f);
  for (const Vec3& corner : {Vec3{d, d, d}, Vec3{d, d, -d}, Vec3{d, -d, d}, Vec3{-d, d, d}}) {
    Line(p - corner, p + corner);
  }
}

void Box(const Vec3& p, float half) {
  const auto corner = [&](int i) {
    return p + Vec3{(i & 1) != 0 ? half : -half, (i & 2) != 0 ? half : -half,
                    (i & 4) != 0 ? half : -half};
  };
  for (int i = 0; i < 8; ++i) {
    for (const int bit : {1, 2, 4}) {
      if ((i & bit) == 0) Line(corner(i), corner(i | bit));
    }
  }
}

void Arrow(const Vec3& from, const Vec3& direction, float length) {
  const Vec3 tip = from + direction * length;
  Line(from, tip);
  const std::optional<std::array<Vec3, 2>> across = CrossAxes(direction);
  if (!across) return;
  const Vec3 back = tip - direction * (length * 0.3f);
  for (const Vec3& side : *across) {
    Line(tip, back + side * (length * 0.15f));
    Line(tip, back - side * (length * 0.15f));
  }
}

// A pyramid from the eye opening towards the target, a line to the target
// and a small cross on it.
void CameraMark(const SceneObject& camera, float size) {
  const Vec3& eye = camera.Position;
  if (!IsFinite(camera.Target)) return;
  Line(eye, camera.Target);
  Cross3(camera.Target, size * 0.5f);
  const Vec3 view = camera.Target - eye;
  const std::optional<std::array<Vec3, 2>> across = CrossAxes(view);
  if (!across) return;
  const Vec3 base = eye + view * (size * 2.5f / std::sqrt(Dot(view, view)));
  const std::array<Vec3, 4> corners = {
      base + ((*across)[0] + (*across)[1]) * size, base + ((*across)[0] - (*across)[1]) * size,
      base - ((*across)[0] + (*across)[1]) * size, base - ((*across)[0] - (*across)[1]) * size};
  for (std::size_t i = 0; i < corners.size(); ++i) {
    Line(eye, corners[i]);
    Line(corners[i], corners[(i + 1) % corners.size()]);
  }
}

void Mark(const SceneObject& object, float size) {
  const Vec3& p = object.Position;
  switch (object.Kind) {
    case SceneObjectKind::Attachment:
      Diamond(p, size);
      return;
    case SceneObjectKind::Light:
      Star(p, size);
      return;
    case SceneObjectKind::Camera:
      CameraMark(object, size);
      return;
    case SceneObjectKind::CollisionShape:
      // The outline is the shape's own size; its anchor shows where the
      // pointer finds it.
      Cross3(p, size * 0.5f);
      for (std::size_t i = 0; i + 1 < object.Outline.size(); i += 2) {
        const Vec3& from = object.Outline[i];
        const Vec3& to = object.Outline[i + 1];
        if (IsFinite(from) && IsFinite(to)) Line(from, to);
      }
      return;
    case SceneObjectKind::EventObject:
      Cross3(p, size);
      return;
    case SceneObjectKind::Emitter:
      Box(p, size * 0.6f);
      if (object.Direction) Arrow(p, *object.Direction, size * 3);
      return;
    case SceneObjectKind::Bone:
    case SceneObjectKind::Helper:
      Ball(p, size);
      return;
  }
}

// The marks of the objects that are (or are not) highlighted, at `scale`
// times their size, each in its kind's colour unless `colour` is given.
void DrawMarks(std::span<const SceneObject> objects, const ScreenProjector& projector,
               bool highlighted, float scale, std::optional<Colour> colour) {
  glBegin(GL_LINES);
  for (const SceneObject& object : objects) {
    if (object.Highlighted != highlighted || !IsFinite(object.Position)) continue;
    const Colour c = colour.value_or(ColourOf(object.Kind));
    glColor3f(c.R, c.G, c.B);
    Mark(object, scale * kMarkPixels * PixelLength(projector, object.Position));
  }
  glEnd();
}

}  // namespace

void DrawSceneObjects(std::span<const SceneObject> objects, const ScreenProjector& projector) {
  if (objects.empty()) return;
  glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_LINE_BIT);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_LIGHTING);
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_BLEND);
  glDisable(GL_ALPHA_TEST);
  glDisable(GL_LINE_SMOOTH);
  glLineWidth(2);
  DrawMarks(objects, projector, false, 1, std::nullopt);
  // Over the others, so that nothing hides it.
  glLineWidth(3);
  DrawMarks(objects, projector, true, kHighlightScale, kHighlightColour);
  glPopAttrib();
}

}  // namespace tarkel
