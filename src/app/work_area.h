#pragma once

// The GL view of the work area ("pb_redraw"). It compiles the picture the
// editor's view mode asks for whenever the editor's revision moves on (a
// posed frame is drawn directly the first time it is painted), loads the
// editor's camera and calls the list, and draws the selection rectangle
// over it. It holds no model logic; it owns the GL objects of the picture
// and the textures' pixels, drops them when another model is opened and
// frees the GL objects when its context goes.

#include <QOpenGLWidget>

#include "edit/view/view_camera.h"
#include "render/filled_views.h"
#include "render/scene_cache.h"
#include "textures/texture_pixels.h"

namespace tarkel {
class Editor;
}

namespace tarkel::app {

class WorkArea : public QOpenGLWidget {
  Q_OBJECT

 public:
  WorkArea(Editor& editor, QWidget* parent);
  ~WorkArea() override;

  // The textures' pixels just loaded for the textured view: the materials
  // are composed from them and the drawing normals computed anew with the
  // next frame.
  void UseTexturePixels(TexturePixels pixels);

  // What the picture is drawn with; the names are those of this widget's
  // context.
  const SceneCache& Scene() const { return scene_; }

 signals:
  void MousePressed(QMouseEvent* event);
  void MouseMoved(QMouseEvent* event);
  void MouseReleased(QMouseEvent* event);

 protected:
  void initializeGL() override;
  void resizeGL(int width, int height) override;
  void paintGL() override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void ReleaseGlObjects();
  // Another model was opened: nothing kept for the old one is of use. Runs
  // inside paintGL.
  void ForgetModel();
  void DrawRubberBand();
  // work_area_filled.cpp
  bool PictureStale() const;
  void CompilePicture();

  Editor& editor_;
  SceneCache scene_;
  TexturePixels texturePixels_;
  FilledViewBuffers filledBuffers_;
  bool contextFresh_ = true;
  bool composeTextures_ = false;
  bool recomputeNormals_ = false;
  bool drawnDirectly_ = false;  // the last picture was drawn without a list
  uint64_t compiledRevision_ = 0;
  uint64_t modelGeneration_ = 0;
  uint64_t pixelsGeneration_ = 0;  // the model the texture pixels were loaded for
  uint64_t normalsData_ = 0;       // the model data (History().DataVersion()) lit
  ViewCamera sortedFor_;
};

}  // namespace tarkel::app
