/*
 * Removes one geoset and renumbers everything that points at geosets. Geoset animations of the
 * removed geoset are dropped and the rest are compacted, building an old-to-new table. Bones and
 * helpers then have their geoset and animation ids renumbered through that table. DeleteGeoset
 * wraps this: it captures the undo state before the erase and hands the removed geoset to the
 * returned step.
 */
#include "edit/geometry/delete_geoset.h"

#include <cstddef>
#include <utility>

namespace tarkel {

namespace {

// A geoset animation id after the removal: −1 for a removed animation, the
// new index of a kept one; an id past the old array moves down by the
// number removed, so that it still names nothing.
int32_t RenumberedAnim(int32_t id, const std::vector<int32_t>& newIndex, int32_t removed) {
  // Negative ids pass through unchanged.
  if (id < 0) return id;
  if (static_cast<std::size_t>(id) < newIndex.size()) return newIndex[static_cast<std::size_t>(id)];
  // Example: with 4 old animations and 1 removed, id 6 becomes 5, still past the new count of 3.
  return id - removed;
}

void FixNodes(std::vector<TBone>& nodes, int32_t geosetIndex, const std::vector<int32_t>& newAnim,
              int32_t removedAnims, int32_t boundToRemovedGeoset, int32_t boundToRemovedAnim) {
  for (TBone& node : nodes) {
    if (node.GeosetAnimId >= 0) {
      const int32_t anim = RenumberedAnim(node.GeosetAnimId, newAnim, removedAnims);
      // A removed animation (−1 from the table) takes the caller's marker instead.
      node.GeosetAnimId = anim < 0 ? boundToRemovedAnim : anim;
    }
    if (node.GeosetId == geosetIndex) {
      node.GeosetId = boundToRemovedGeoset;
    } else if (node.GeosetId > geosetIndex) {
      --node.GeosetId;
    }
  }
}

}  // namespace

void RemoveGeosetReferences(Model& model, int32_t geosetIndex) {
  std::vector<TGeosetAnim>& anims = model.GeosetAnims;
  // Maps each old animation index to its new one, −1 for a removed one.
  std::vector<int32_t> newAnim(anims.size(), -1);
  int32_t kept = 0;
  for (std::size_t a = 0; a < anims.size(); ++a) {
    if (anims[a].GeosetId == geosetIndex) continue;
    // The geoset id is lowered before the move, so the record carries its new id to its new slot.
    if (anims[a].GeosetId > geosetIndex) --anims[a].GeosetId;
    const auto to = static_cast<std::size_t>(kept);
    // Kept records slide down over removed ones in order, so newAnim stays ascending.
    if (to != a) anims[to] = std::move(anims[a]);
    newAnim[a] = kept++;
  }
  const auto removedAnims = static_cast<int32_t>(anims.size()) - kept;
  anims.resize(static_cast<std::size_t>(kept));
  // Bones and helpers use different markers for lost bindings; both share the same renumbering
  // table.
  FixNodes(model.Bones, geosetIndex, newAnim, removedAnims, kGeosetIdMultiple, kGeosetAnimIdNone);
  FixNodes(model.Helpers, geosetIndex, newAnim, removedAnims, -1, -1);
}

std::optional<UndoStep> DeleteGeoset(Model& model, int32_t& currentGeoset,
                                     VertexSelection& selection) {
  // currentGeoset is 1-based; index is the 0-based position.
  const int32_t index = currentGeoset - 1;
  if (model.Geosets.size() < 2 || index < 0 ||
      static_cast<std::size_t>(index) >= model.Geosets.size()) {
    return std::nullopt;
  }
  // The undo state is taken before anything changes.
  StructureStep before = StructureBefore(model, currentGeoset, selection);
  const auto at = model.Geosets.begin() + index;
  TGeoset removed = std::move(*at);
  model.Geosets.erase(at);
  RemoveGeosetReferences(model, index);
  currentGeoset = 1;
  selection.Clear();
  return RemovedGeoset(std::move(before), index, std::move(removed));
}

}  // namespace tarkel
