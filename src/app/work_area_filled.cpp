// Which picture a frame compiles, and when: after any change the editor
// reports (a new frame of the animation editor among them), and in the
// textured view also when the camera has turned, since the transparent
// triangles are sorted for the angles they were sorted at.

#include "app/work_area.h"
#include "edit/editor.h"
#include "render/scene.h"
#include "render/texture_upload.h"

namespace tarkel::app {

bool WorkArea::PictureStale() const {
  if (contextFresh_ || drawnDirectly_ || editor_.Revision() != compiledRevision_) return true;
  const ViewCamera& camera = editor_.Camera();
  return editor_.View().Mode == ViewMode::Textured &&
         (camera.RotationX != sortedFor_.RotationX || camera.RotationY != sortedFor_.RotationY ||
          camera.RotationZ != sortedFor_.RotationZ);
}

void WorkArea::CompilePicture() {
  const Model& model = editor_.GetModel();
  const ViewOptions& view = editor_.View();
  const int32_t geoset = editor_.CurrentGeoset();
  // Empty outside the animation editor, which draws the rest pose.
  const PosedVertices& posed = editor_.Posed();
  switch (view.Mode) {
    case ViewMode::Textured:
      // Edits that add or remove materials need them composed again.
      if (composeTextures_ || scene_.Materials.size() != model.Materials.size()) {
        ComposeMaterialTextures(model, texturePixels_, scene_);
      }
      composeTextures_ = false;
      // The depth keys come from the transforms this frame loads. An edit,
      // undo or redo since the last lighting needs its normals anew.
      CompileTexturedView(model, geoset, view, editor_.Selection(), editor_.Matrices(),
                          recomputeNormals_ || editor_.History().DataVersion() != normalsData_,
                          filledBuffers_, scene_, posed);
      recomputeNormals_ = false;
      normalsData_ = editor_.History().DataVersion();
      sortedFor_ = editor_.Camera();
      return;
    case ViewMode::Surface:
      CompileSurfaceView(model, geoset, view, editor_.Selection(), filledBuffers_, scene_, posed);
      return;
    case ViewMode::Wireframe: {
      const std::optional<BoneOverlay> overlay = editor_.Overlay();
      tarkel::RedrawScene(model, geoset, view, editor_.Selection(), scene_, posed,
                          overlay ? &*overlay : nullptr);
      return;
    }
  }
}

}  // namespace tarkel::app
