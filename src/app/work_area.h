#pragma once

// The GL view of the work area ("pb_redraw"): it compiles the current
// geoset's picture when the scene changed, loads the camera and calls the
// list. It holds no model logic and frees its lists when its context goes.

#include <QOpenGLWidget>

#include "edit/view_camera.h"
#include "render/filled_views.h"

namespace tarkel {
class Editor;
}

namespace tarkel::app {

class WorkArea : public QOpenGLWidget {
  Q_OBJECT

 public:
  WorkArea(Editor& editor, QWidget* parent);
  ~WorkArea() override;

  // The picture changed: recompile it before the next frame.
  void RedrawScene();
  // Only the camera changed: load it with the depth range of drags, or with
  // the view's own after presets and typed values.
  void ShowDragged();
  void ShowView();

  // Deletes the lists and textures of the open model; the context is made
  // current here.
  void ReleaseModelResources();

  // The filled views (work_area_filled.cpp); the editor's view options say
  // which picture is shown, and every RedrawScene goes back to the wireframe.
  // The surface view, under the view's own depth range.
  void ShowSurface();
  // The textured view, once the textures' pixels are loaded: the materials
  // are composed and uploaded with the next frame.
  void EnterTexturedView();
  // Vertices moved while the textured view is shown: the transparent
  // triangles are re-keyed and sorted and the picture recompiled.
  void RefreshTexturedView();

 signals:
  void MousePressed(QMouseEvent* event);
  void MouseMoved(QMouseEvent* event);
  void MouseReleased(QMouseEvent* event);

 protected:
  void initializeGL() override;
  void paintGL() override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  // work_area_filled.cpp
  void CompilePicture();
  // The textured view was sorted for other camera angles.
  bool TexturedOrderStale() const;
  void ForgetTextures();

  Editor& editor_;
  bool sceneDirty_ = true;
  bool dragProjection_ = false;
  FilledViewBuffers filledBuffers_;
  bool composeTextures_ = false;
  bool recomputeNormals_ = false;
  ViewCamera sortedFor_;
};

}  // namespace tarkel::app
