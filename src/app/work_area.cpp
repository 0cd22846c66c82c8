#include "app/work_area.h"

#include <GL/gl.h>

#include <QMouseEvent>
#include <QOpenGLContext>
#include <QPainter>
#include <utility>

#include "edit/editor.h"
#include "render/scene.h"
#include "render/surface_format.h"
#include "render/view_transform.h"

namespace tarkel::app {

WorkArea::WorkArea(Editor& editor, QWidget* parent) : QOpenGLWidget(parent), editor_(editor) {
  setObjectName(QStringLiteral("pb_redraw"));
  setFormat(ViewSurfaceFormat());
  setMouseTracking(true);
}

WorkArea::~WorkArea() {
  // The base class destroys the context after this object is gone.
  if (context() != nullptr) disconnect(context(), nullptr, this, nullptr);
  ReleaseGlObjects();
}

void WorkArea::UseTexturePixels(TexturePixels pixels) {
  texturePixels_ = std::move(pixels);
  pixelsGeneration_ = editor_.ModelGeneration();
  composeTextures_ = true;
  recomputeNormals_ = true;
  contextFresh_ = true;  // compile even if the revision has not moved
  update();
}

void WorkArea::ReleaseGlObjects() {
  if (context() == nullptr) return;
  makeCurrent();
  Release(scene_);
  doneCurrent();
  contextFresh_ = true;
  composeTextures_ = true;
}

void WorkArea::ForgetModel() {
  // Called while painting, with the context current and its framebuffer
  // bound: making it current again would unbind the framebuffer.
  Release(scene_);
  contextFresh_ = true;
  composeTextures_ = true;
  if (pixelsGeneration_ != editor_.ModelGeneration()) texturePixels_.clear();
  filledBuffers_ = FilledViewBuffers{};
  modelGeneration_ = editor_.ModelGeneration();
}

void WorkArea::initializeGL() {
  // A new context holds none of the old names: forget them. The pixels are
  // still here, so a textured view composes them again.
  scene_ = SceneCache{};
  composeTextures_ = true;
  contextFresh_ = true;
  connect(context(), &QOpenGLContext::aboutToBeDestroyed, this, [this] { ReleaseGlObjects(); });
}

void WorkArea::resizeGL(int /*framebuffer width*/, int /*framebuffer height*/) {
  // Picking and the vertex tools work in the widget's own pixels, as the
  // mouse reports them, not in the framebuffer's.
  editor_.SetViewportSize(width(), height());
}

void WorkArea::paintGL() {
  if (!editor_.HasModel()) {
    glClearColor(0.8f, 0.8f, 0.8f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    return;
  }
  if (editor_.ModelGeneration() != modelGeneration_) ForgetModel();
  LoadMatrices(editor_.Matrices());
  if (PictureStale()) {
    // Playback paints each posed frame once: drawn as it is made, it skips
    // the list. A frame painted again (paused, the camera moving) is compiled.
    scene_.DrawDirectly =
        !editor_.Posed().empty() && !(drawnDirectly_ && editor_.Revision() == compiledRevision_);
    CompilePicture();
    compiledRevision_ = editor_.Revision();
    contextFresh_ = false;
    drawnDirectly_ = scene_.DrawDirectly;
  }
  CallSceneList(scene_);
  DrawRubberBand();
}

void WorkArea::DrawRubberBand() {
  const std::optional<RubberBand> band = editor_.RubberBandRect();
  if (!band) return;
  // Over the finished GL picture, in the widget's pixels like the pointer.
  QPainter painter(this);
  painter.setPen(QPen(Qt::black, 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(
      QRect(QPoint(band->PressX, band->PressY), QPoint(band->X, band->Y)).normalized());
}

void WorkArea::mousePressEvent(QMouseEvent* event) {
  emit MousePressed(event);
}

void WorkArea::mouseMoveEvent(QMouseEvent* event) {
  emit MouseMoved(event);
}

void WorkArea::mouseReleaseEvent(QMouseEvent* event) {
  emit MouseReleased(event);
}

}  // namespace tarkel::app
