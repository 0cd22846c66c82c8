#include "app/texture_map_area.h"

#include <GL/gl.h>

#include <QMouseEvent>
#include <QOpenGLContext>
#include <QPainter>
#include <utility>

#include "edit/texture_map/texture_map_editor.h"
#include "render/texture_upload.h"

namespace tarkel::app {

namespace {

// The texture repeats this far around the unit square each way.
constexpr float kTileReach = 10;

}  // namespace

TextureMapArea::TextureMapArea(const TextureMapEditor& texMap, QWidget* parent)
    : QOpenGLWidget(parent), texMap_(texMap) {
  setObjectName(QStringLiteral("PaintBox1"));
  setMouseTracking(true);
}

TextureMapArea::~TextureMapArea() {
  ReleaseTexture();
}

void TextureMapArea::UseTexture(RgbaImage image) {
  image_ = std::move(image);
  upload_ = true;
  update();
}

void TextureMapArea::ReleaseTexture() {
  if (context() == nullptr || texture_.Name == 0) return;
  makeCurrent();
  ReleaseMaterialTexture(texture_);
  doneCurrent();
  upload_ = true;
}

void TextureMapArea::initializeGL() {
  // A new context holds none of the old names.
  texture_ = MaterialTexture{};
  upload_ = true;
  connect(context(), &QOpenGLContext::aboutToBeDestroyed, this, [this] { ReleaseTexture(); });
}

void TextureMapArea::resizeGL(int, int) {
  // The pointer reports widget pixels, which the editor picks in.
}

void TextureMapArea::paintGL() {
  if (upload_) {
    upload_ = false;
    ReleaseMaterialTexture(texture_);
    if (image_.Width > 0 && image_.Height > 0) UploadMaterialTexture(texture_, image_);
  }
  glClearColor(0.8f, 0.8f, 0.8f, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_LIGHTING);
  const TextureMapTransform transform = texMap_.Transform();
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glScalef(transform.ScaleX, transform.ScaleY, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glTranslatef(transform.ShiftX, transform.ShiftY, 0);
  DrawTiledTexture();
  DrawLayout();
  DrawRubberBand();
}

void TextureMapArea::DrawTiledTexture() {
  if (texture_.Name == 0) return;
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, texture_.Name);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  glColor3f(1, 1, 1);
  glBegin(GL_QUADS);
  for (const auto& [u, v] :
       {std::pair{-kTileReach, -kTileReach}, std::pair{kTileReach, -kTileReach},
        std::pair{kTileReach, kTileReach}, std::pair{-kTileReach, kTileReach}}) {
    glTexCoord2f(u, v);
    glVertex2f(u, v);
  }
  glEnd();
  glBindTexture(GL_TEXTURE_2D, 0);
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_BLEND);
}

void TextureMapArea::DrawLayout() {
  const auto vertex = [&](int32_t point) {
    const Vec2 uv = texMap_.Uv(point);
    glVertex2f(uv.u, uv.v);
  };
  glColor3f(1, 1, 1);
  glLineWidth(1);
  const std::vector<int32_t>& corners = texMap_.WorkTriangles();
  for (std::size_t i = 0; i + 2 < corners.size(); i += 3) {
    glBegin(GL_LINE_LOOP);
    for (std::size_t c = 0; c < 3; ++c) vertex(corners[i + c]);
    glEnd();
  }
  // Each point a dark rim around a light centre: working points blue,
  // selected ones red.
  struct Dot {
    const std::vector<int32_t>* Points;
    float Size;
    float R, G, B;
  };
  const Dot dots[] = {
      {&texMap_.WorkSet(), 5, 0, 0, 1},
      {&texMap_.WorkSet(), 2, 0.5f, 0.5f, 1},
      {&texMap_.Selection(), 5, 1, 0, 0},
      {&texMap_.Selection(), 2, 1, 0.5f, 0.5f},
  };
  for (const Dot& dot : dots) {
    glPointSize(dot.Size);
    glColor3f(dot.R, dot.G, dot.B);
    glBegin(GL_POINTS);
    for (const int32_t point : *dot.Points) vertex(point);
    glEnd();
  }
}

void TextureMapArea::DrawRubberBand() {
  const std::optional<RubberBand> band = texMap_.RubberBandRect();
  if (!band) return;
  QPainter painter(this);
  painter.setPen(QPen(QColor(136, 136, 136), 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(
      QRect(QPoint(band->PressX, band->PressY), QPoint(band->X, band->Y)).normalized());
}

void TextureMapArea::mousePressEvent(QMouseEvent* event) {
  emit MousePressed(event);
}

void TextureMapArea::mouseMoveEvent(QMouseEvent* event) {
  emit MouseMoved(event);
}

void TextureMapArea::mouseReleaseEvent(QMouseEvent* event) {
  emit MouseReleased(event);
}

void TextureMapArea::wheelEvent(QWheelEvent* event) {
  emit WheelTurned(event);
}

}  // namespace tarkel::app
