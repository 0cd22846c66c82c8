#include "edit/animation/binding_edits.h"

#include <algorithm>

#include "edit/animation/vertex_binding.h"

namespace tarkel {

namespace {

// The groups as they are, with the triangle lists when the tidying after a
// binding edit would change them too.
BindingStep BindingBefore(const TGeoset& geoset, int32_t geosetIndex) {
  BindingStep step{geosetIndex, geoset.Groups, geoset.VertexGroup, std::nullopt};
  const bool listsTidied =
      geoset.Faces.empty() || std::any_of(geoset.Faces.begin(), geoset.Faces.end(),
                                          [](const TFace& l) { return l.empty(); });
  if (listsTidied) step.TriangleLists = BindingStep::Lists{geoset.Faces, geoset.FaceTypes};
  return step;
}

}  // namespace

std::optional<UndoStep> AttachToNode(Model& model, int32_t geosetIndex,
                                     const std::vector<int32_t>& vertices, int32_t objectId) {
  TGeoset& geoset = model.Geosets[static_cast<std::size_t>(geosetIndex)];
  BindingStep before = BindingBefore(geoset, geosetIndex);
  if (!AttachVertices(geoset, vertices, objectId)) return std::nullopt;
  return before;
}

DetachEdit DetachFromNode(Model& model, int32_t geosetIndex, const std::vector<int32_t>& vertices,
                          int32_t objectId) {
  TGeoset& geoset = model.Geosets[static_cast<std::size_t>(geosetIndex)];
  BindingStep before = BindingBefore(geoset, geosetIndex);
  const DetachOutcome outcome = DetachVertices(geoset, vertices, objectId);
  DetachEdit edit;
  edit.SomeRefused = outcome.SomeRefused;
  if (outcome.Changed) edit.Step = std::move(before);
  return edit;
}

}  // namespace tarkel
