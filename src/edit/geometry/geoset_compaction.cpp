/*
 * Cleans up after a topology edit. Empty primitive lists go with their type entries. Matrix groups
 * no vertex refers to go, and the vertex group ids are renumbered. A geoset left with vertices but
 * no list gets one degenerate triangle.
 */
#include "edit/geometry/geoset_compaction.h"

#include <cstddef>
#include <utility>

#include "edit/geometry/vertex_arrays.h"

namespace tarkel {

namespace {

void DropEmptyLists(TGeoset& geoset) {
  const std::size_t lists = geoset.Faces.size();
  const std::size_t typed = geoset.FaceTypes.size();
  // `kept` counts lists and `keptTypes` counts type entries; the two differ when FaceTypes is
  // shorter than Faces.
  std::size_t kept = 0;
  std::size_t keptTypes = 0;
  for (std::size_t l = 0; l < lists; ++l) {
    if (geoset.Faces[l].empty()) continue;
    // A list past the end of FaceTypes has no type entry to carry along.
    if (l < typed) geoset.FaceTypes[keptTypes++] = geoset.FaceTypes[l];
    if (kept != l) geoset.Faces[kept] = std::move(geoset.Faces[l]);
    ++kept;
  }
  // Types listed beyond the lists are kept as they were read.
  for (std::size_t l = lists; l < typed; ++l) geoset.FaceTypes[keptTypes++] = geoset.FaceTypes[l];
  geoset.Faces.resize(kept);
  geoset.FaceTypes.resize(keptTypes);
}

void DropUnusedGroups(TGeoset& geoset) {
  // Without one group entry per vertex, the used groups can't be known, so all of them stay.
  if (geoset.Groups.empty() || geoset.VertexGroup.size() != geoset.Vertices.size()) return;
  const std::size_t groups = geoset.Groups.size();
  std::vector<char> used(groups, 0);
  for (const int32_t group : geoset.VertexGroup) {
    if (group >= 0 && static_cast<std::size_t>(group) < groups) {
      used[static_cast<std::size_t>(group)] = 1;
    }
  }
  std::vector<int32_t> newIndex(groups, -1);
  int32_t next = 0;
  for (std::size_t g = 0; g < groups; ++g) {
    if (!used[g]) continue;
    const auto to = static_cast<std::size_t>(next);
    if (to != g) geoset.Groups[to] = std::move(geoset.Groups[g]);
    newIndex[g] = next++;
  }
  geoset.Groups.resize(static_cast<std::size_t>(next));
  for (int32_t& group : geoset.VertexGroup) {
    // Out-of-range group ids are left as they were.
    if (group >= 0 && static_cast<std::size_t>(group) < groups) {
      group = newIndex[static_cast<std::size_t>(group)];
    }
  }
}

}  // namespace

void CompactGeoset(TGeoset& geoset) {
  DropEmptyLists(geoset);
  DropUnusedGroups(geoset);
  if (geoset.Faces.empty() && !geoset.Vertices.empty()) {
    // Faces is empty here, so LastTriangleList appends the list, with a type entry when types are
    // listed.
    geoset.Faces[LastTriangleList(geoset)] = {0, 0, 0};
  }
}

}  // namespace tarkel
