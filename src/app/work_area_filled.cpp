// The work area's surface and textured views: which picture a frame
// compiles, and when the textured view's transparent triangles are sorted
// again.

#include "app/work_area.h"
#include "edit/editor.h"
#include "render/scene.h"
#include "render/texture_upload.h"
#include "edit/camera_matrices.h"

namespace tarkel::app {

void WorkArea::ShowSurface() {
  ViewOptions& view = editor_.View();
  view.SurfaceView = true;
  view.TexturedView = false;
  sceneDirty_ = true;
  ShowView();
}

void WorkArea::EnterTexturedView() {
  ViewOptions& view = editor_.View();
  view.TexturedView = true;
  view.SurfaceView = false;
  composeTextures_ = true;
  recomputeNormals_ = true;
  sceneDirty_ = true;
  update();
}

void WorkArea::RefreshTexturedView() {
  if (!editor_.View().TexturedView) return;
  sceneDirty_ = true;
  update();
}

bool WorkArea::TexturedOrderStale() const {
  const ViewCamera& camera = editor_.Camera();
  return editor_.View().TexturedView &&
         (camera.RotationX != sortedFor_.RotationX || camera.RotationY != sortedFor_.RotationY ||
          camera.RotationZ != sortedFor_.RotationZ);
}

void WorkArea::ForgetTextures() {
  // A new context holds none of the old texture names; the pixels are still
  // loaded, so a textured view composes them again.
  for (TMaterial& material : editor_.MutableModel().Materials) material.Derived.TextureName = 0;
  composeTextures_ = true;
}

void WorkArea::CompilePicture() {
  Model& model = editor_.MutableModel();
  const ViewOptions& view = editor_.View();
  const int32_t geoset = editor_.CurrentGeoset();
  if (view.TexturedView) {
    if (composeTextures_) ComposeMaterialTextures(model);
    composeTextures_ = false;
    // The depth keys come from the transforms this frame loads.
    const float aspect =
        height() > 0 ? static_cast<float>(width()) / static_cast<float>(height()) : 1.0f;
    const ViewMatrices matrices = CameraMatrices(
        editor_.Camera(), aspect, dragProjection_ ? kDragDepthScale : kViewDepthScale);
    CompileTexturedView(model, geoset, view, editor_.Selection(), matrices, recomputeNormals_,
                        filledBuffers_);
    recomputeNormals_ = false;
    sortedFor_ = editor_.Camera();
  } else if (view.SurfaceView) {
    CompileSurfaceView(model, geoset, view, editor_.Selection(), filledBuffers_);
  } else {
    tarkel::RedrawScene(model, geoset, view, editor_.Selection());
  }
}

}  // namespace tarkel::app
