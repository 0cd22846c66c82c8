#pragma once

// The GL view of the texture-map editor ("PaintBox1"): the composed texture
// of the edited material, tiled around the unit square, with the working
// points' triangles and points over it. It owns its own GL texture, made in
// its own context from its own copy of the composed pixels, so the main
// view's textures are never touched; the pointer goes to the
// TextureMapEditor through the dialog.

#include <QOpenGLWidget>

#include "render/scene_cache.h"
#include "textures/rgba_image.h"

namespace tarkel {
class TextureMapEditor;
}

namespace tarkel::app {

class TextureMapArea : public QOpenGLWidget {
  Q_OBJECT

 public:
  TextureMapArea(const TextureMapEditor& texMap, QWidget* parent);
  ~TextureMapArea() override;

  // The picture to tile; uploaded with the next frame. An empty image
  // shows the grey ground only.
  void UseTexture(RgbaImage image);
  // Frees the GL texture (the window is hidden); the pixels stay.
  void ReleaseTexture();
  // The GL name of the drawn texture in this widget's context; 0 = none.
  unsigned TextureName() const { return texture_.Name; }

 signals:
  void MousePressed(QMouseEvent* event);
  void MouseMoved(QMouseEvent* event);
  void MouseReleased(QMouseEvent* event);
  void WheelTurned(QWheelEvent* event);

 protected:
  void initializeGL() override;
  void resizeGL(int width, int height) override;
  void paintGL() override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  void DrawTiledTexture();
  void DrawLayout();
  void DrawRubberBand();

  const TextureMapEditor& texMap_;
  RgbaImage image_;
  MaterialTexture texture_;
  bool upload_ = false;
};

}  // namespace tarkel::app
