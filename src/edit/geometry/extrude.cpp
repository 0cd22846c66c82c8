#include "edit/geometry/extrude.h"

#include <array>
#include <cstddef>
#include <functional>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "edit/geometry/geoset_compaction.h"
#include "edit/geometry/geoset_edit.h"
#include "edit/geometry/selected_triangles.h"
#include "edit/geometry/vertex_arrays.h"

namespace tarkel {

namespace {

uint64_t PairKey(int32_t a, int32_t b) {
  return (static_cast<uint64_t>(static_cast<uint32_t>(a)) << 32) | static_cast<uint32_t>(b);
}

// An edge without regard to its direction.
uint64_t EdgeKey(int32_t a, int32_t b) {
  return a < b ? PairKey(a, b) : PairKey(b, a);
}

struct TriangleHash {
  std::size_t operator()(const std::array<int32_t, 3>& t) const {
    return std::hash<uint64_t>{}(PairKey(t[0], t[1]) ^
                                 (static_cast<uint64_t>(t[2]) * 0x9E3779B97F4A7C15ull));
  }
};

// Copies every vertex of the selected triangles once, in order of first
// use; returns the triangles renumbered to the copies and makes the copies
// the selection.
std::vector<int32_t> DuplicateVertices(TGeoset& geoset, const std::vector<int32_t>& selected,
                                       VertexSelection& selection) {
  std::vector<int32_t> copyOf(geoset.Vertices.size(), -1);
  std::vector<int32_t> caps(selected.size());
  selection.SelectedVertices.clear();
  for (std::size_t i = 0; i < selected.size(); ++i) {
    int32_t& copy = copyOf[static_cast<std::size_t>(selected[i])];
    if (copy < 0) {
      copy = AppendVertexCopy(geoset, selected[i]);
      selection.SelectedVertices.push_back(copy);
    }
    caps[i] = copy;
  }
  return caps;
}

// The two wall triangles along every edge of the selected triangles, in
// triangle and edge order, leaving out the edges two selected triangles
// share: each wall there meets its twin from the other triangle (the old
// side with the old side, the new with the new) and the pair cancels, in
// order of appearance. An edge from a vertex to itself has no wall.
std::vector<int32_t> Walls(const std::vector<int32_t>& selected, const std::vector<int32_t>& caps) {
  std::vector<std::array<int32_t, 3>> walls;
  walls.reserve(selected.size() * 2);
  std::vector<char> cancelled;
  cancelled.reserve(selected.size() * 2);
  std::unordered_map<uint64_t, std::size_t> waiting;
  waiting.reserve(selected.size() * 2);
  const auto add = [&](int32_t a, int32_t b, int32_t c, int32_t x, int32_t y) {
    const std::size_t at = walls.size();
    walls.push_back({a, b, c});
    cancelled.push_back(0);
    const auto [twin, first] = waiting.try_emplace(EdgeKey(x, y), at);
    if (first) return;
    cancelled[twin->second] = 1;
    cancelled[at] = 1;
    waiting.erase(twin);
  };
  for (std::size_t t = 0; t + 3 <= selected.size(); t += 3) {
    for (std::size_t e = 0; e < 3; ++e) {
      const int32_t p = selected[t + e];
      const int32_t q = selected[t + (e + 1) % 3];
      if (p == q) continue;
      const int32_t pNew = caps[t + e];
      const int32_t qNew = caps[t + (e + 1) % 3];
      add(pNew, p, q, p, q);
      add(q, qNew, pNew, pNew, qNew);
    }
  }
  std::vector<int32_t> corners;
  corners.reserve(walls.size() * 3);
  for (std::size_t w = 0; w < walls.size(); ++w) {
    if (!cancelled[w]) corners.insert(corners.end(), walls[w].begin(), walls[w].end());
  }
  return corners;
}

// Drops every triangle equal, corner for corner, to a selected one: the cap
// takes the place of the selected surface.
void RemoveSelectedSurface(TGeoset& geoset, const std::vector<int32_t>& selected) {
  std::unordered_set<std::array<int32_t, 3>, TriangleHash> surface;
  surface.reserve(selected.size() / 3);
  for (std::size_t t = 0; t + 3 <= selected.size(); t += 3) {
    surface.insert({selected[t], selected[t + 1], selected[t + 2]});
  }
  DropTriangles(geoset, [&](int32_t a, int32_t b, int32_t c) {
    return surface.contains({a, b, c});
  });
}

// The old vertices of the selected triangles that no primitive uses any
// more: the inside of the selected area.
std::vector<char> UnusedOldVertices(const TGeoset& geoset, const std::vector<int32_t>& selected) {
  const std::size_t count = geoset.Vertices.size();
  std::vector<char> unused = VertexFlags(selected, count);
  for (const TFace& list : geoset.Faces) {
    for (const int32_t v : list) {
      if (v >= 0 && static_cast<std::size_t>(v) < count) unused[static_cast<std::size_t>(v)] = 0;
    }
  }
  return unused;
}

}  // namespace

std::optional<UndoStep> Extrude(Model& model, int32_t geosetIndex, VertexSelection& selection) {
  TGeoset* geoset = GeosetAt(model, geosetIndex);
  if (!geoset) return std::nullopt;
  GeosetStep step = BeginGeosetEdit(*geoset, geosetIndex, selection);
  const std::vector<int32_t> selected = SelectedTriangles(*geoset, selection);
  if (selected.empty()) {
    *geoset = std::move(step.Geoset);
    return std::nullopt;
  }
  const std::vector<int32_t> caps = DuplicateVertices(*geoset, selected, selection);
  const std::vector<int32_t> walls = Walls(selected, caps);
  RemoveSelectedSurface(*geoset, selected);
  TFace& last = geoset->Faces[LastTriangleList(*geoset)];
  last.insert(last.end(), caps.begin(), caps.end());
  last.insert(last.end(), walls.begin(), walls.end());
  RemapSelection(selection, EraseVertices(*geoset, UnusedOldVertices(*geoset, selected)));
  CompactGeoset(*geoset);
  return UndoStep{std::move(step)};
}

}  // namespace tarkel
