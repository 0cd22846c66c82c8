#include "app/work_area.h"

#include <GL/gl.h>

#include <QMouseEvent>
#include <QOpenGLContext>

#include "edit/editor.h"
#include "render/scene.h"
#include "render/surface_format.h"
#include "render/texture_upload.h"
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
  ReleaseModelResources();
}

void WorkArea::RedrawScene() {
  // Any wireframe redraw leaves the filled views.
  editor_.View().TexturedView = false;
  editor_.View().SurfaceView = false;
  sceneDirty_ = true;
  update();
}

void WorkArea::ShowDragged() {
  dragProjection_ = true;
  update();
}

void WorkArea::ShowView() {
  dragProjection_ = false;
  update();
}

void WorkArea::ReleaseModelResources() {
  if (context() == nullptr) return;
  makeCurrent();
  ReleaseDisplayLists(editor_.MutableModel());
  ReleaseMaterialTextures(editor_.MutableModel());
  doneCurrent();
  sceneDirty_ = true;
}

void WorkArea::initializeGL() {
  // A new context has none of the old lists: forget their names.
  for (TGeoset& geoset : editor_.MutableModel().Geosets) geoset.Derived.DisplayList = -1;
  ForgetTextures();
  sceneDirty_ = true;
  connect(context(), &QOpenGLContext::aboutToBeDestroyed, this,
          [this] { ReleaseModelResources(); });
}

void WorkArea::paintGL() {
  if (!editor_.HasModel()) {
    glClearColor(0.8f, 0.8f, 0.8f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    return;
  }
  Model& model = editor_.MutableModel();
  if (sceneDirty_ || TexturedOrderStale()) {
    CompilePicture();
    sceneDirty_ = false;
  }
  const float aspect =
      height() > 0 ? static_cast<float>(width()) / static_cast<float>(height()) : 1.0f;
  if (dragProjection_) {
    ApplyDragProjection(editor_.Camera(), width(), height());
  } else {
    ApplyView(editor_.Camera(), aspect);
  }
  CallSceneList(model, editor_.CurrentGeoset());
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
