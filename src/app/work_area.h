#pragma once

// The GL view of the work area ("pb_redraw"): it compiles the current
// geoset's picture when the scene changed, loads the camera and calls the
// list. It holds no model logic and frees its lists when its context goes.

#include <QOpenGLWidget>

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

  // Deletes the lists of the open model; the context is made current here.
  void ReleaseModelResources();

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
  Editor& editor_;
  bool sceneDirty_ = true;
  bool dragProjection_ = false;
};

}  // namespace tarkel::app
