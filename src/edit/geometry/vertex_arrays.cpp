/*
 * Keeps a geoset's per-vertex arrays and primitive lists in step through vertex removal, vertex
 * copying and primitive simplification. EraseVertices builds an old-to-new index table, compacts
 * every per-vertex array with the same flags and rewrites the primitives through the table.
 * RemapVertices and RemapSelection then carry vertex lists through that table. In both removal and
 * copying, an array whose length differs from the vertex count is treated as absent and left
 * untouched.
 */
#include "edit/geometry/vertex_arrays.h"

#include <algorithm>

namespace tarkel {

namespace {

// How many indices one primitive of a list of `type` takes.
std::size_t PrimitiveSize(int32_t type) {
  // Any type other than points and lines is sized as a triangle; after MakeSimplePrimitives the
  // only such type is triangles.
  switch (type) {
    case kPrimitivePoints:
      return 1;
    case kPrimitiveLines:
      return 2;
    default:
      return 3;
  }
}

template <class Value>
void KeepUnflagged(std::vector<Value>& values, const std::vector<char>& remove) {
  if (values.size() != remove.size()) return;  // absent (or out of step): left alone
  // A stable compaction: survivors move down in their original order.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (!remove[i]) values[kept++] = std::move(values[i]);
  }
  values.resize(kept);
}

template <class Value>
void AppendCopy(std::vector<Value>& values, std::size_t source, std::size_t vertexCount) {
  // Only arrays that are present, one entry per vertex, get the entry.
  if (values.size() == vertexCount && source < values.size()) values.push_back(values[source]);
}

}  // namespace

std::vector<int32_t> EraseVertices(TGeoset& geoset, const std::vector<char>& remove) {
  const std::size_t count = geoset.Vertices.size();
  std::vector<int32_t> newIndex(count, -1);
  int32_t next = 0;
  for (std::size_t v = 0; v < count; ++v) {
    // Vertices beyond the length of `remove` are kept. Example: remove {0, 1, 0} over 3 vertices
    // gives newIndex {0, −1, 1}.
    if (v >= remove.size() || !remove[v]) newIndex[v] = next++;
  }
  std::vector<char> flags(remove);
  // The flags are padded to the vertex count so that KeepUnflagged's length check passes for every
  // present array.
  flags.resize(count, 0);
  KeepUnflagged(geoset.Vertices, flags);
  KeepUnflagged(geoset.Normals, flags);
  KeepUnflagged(geoset.TVertices, flags);
  for (auto& set : geoset.ExtraTVertices) KeepUnflagged(set, flags);
  KeepUnflagged(geoset.VertexGroup, flags);

  for (std::size_t l = 0; l < geoset.Faces.size(); ++l) {
    TFace& list = geoset.Faces[l];
    const std::size_t size = PrimitiveSize(PrimitiveType(geoset, l));
    std::size_t kept = 0;
    // A trailing partial primitive is dropped.
    for (std::size_t at = 0; at + size <= list.size(); at += size) {
      bool keep = true;
      for (std::size_t k = 0; k < size; ++k) {
        const int32_t v = list[at + k];
        // A primitive with an out-of-range index is dropped too, not only one that uses a removed
        // vertex.
        keep = keep && v >= 0 && static_cast<std::size_t>(v) < count &&
               newIndex[static_cast<std::size_t>(v)] >= 0;
      }
      if (!keep) continue;
      for (std::size_t k = 0; k < size; ++k) {
        list[kept++] = newIndex[static_cast<std::size_t>(list[at + k])];
      }
    }
    list.resize(kept);
  }
  return newIndex;
}

int32_t AppendVertexCopy(TGeoset& geoset, int32_t source) {
  const std::size_t count = geoset.Vertices.size();
  const auto from = static_cast<std::size_t>(source);
  AppendCopy(geoset.Normals, from, count);
  AppendCopy(geoset.TVertices, from, count);
  for (auto& set : geoset.ExtraTVertices) AppendCopy(set, from, count);
  AppendCopy(geoset.VertexGroup, from, count);
  // Vertices grows last, so AppendCopy still compares the other arrays with the old count.
  geoset.Vertices.push_back(geoset.Vertices[from]);
  return static_cast<int32_t>(count);
}

std::vector<char> VertexFlags(const std::vector<int32_t>& vertices, std::size_t vertexCount) {
  std::vector<char> flags(vertexCount, 0);
  for (const int32_t v : vertices) {
    if (v >= 0 && static_cast<std::size_t>(v) < vertexCount) flags[static_cast<std::size_t>(v)] = 1;
  }
  return flags;
}

void RemapVertices(std::vector<int32_t>& vertices, const std::vector<int32_t>& newIndex) {
  std::size_t kept = 0;
  for (const int32_t v : vertices) {
    // Indices outside the table and removed vertices are dropped; duplicates stay.
    if (v < 0 || static_cast<std::size_t>(v) >= newIndex.size()) continue;
    const int32_t mapped = newIndex[static_cast<std::size_t>(v)];
    if (mapped >= 0) vertices[kept++] = mapped;
  }
  vertices.resize(kept);
}

void RemapSelection(VertexSelection& selection, const std::vector<int32_t>& newIndex) {
  RemapVertices(selection.SelectedVertices, newIndex);
  RemapVertices(selection.HiddenVertices, newIndex);
}

void MakeSimplePrimitives(TGeoset& geoset) {
  // With no FaceTypes, every list already counts as triangles.
  if (geoset.FaceTypes.empty()) return;
  // Lists beyond FaceTypes are left as they are and count as triangles.
  for (std::size_t l = 0; l < geoset.Faces.size() && l < geoset.FaceTypes.size(); ++l) {
    int32_t& type = geoset.FaceTypes[l];
    if (IsLineList(type)) {
      geoset.Faces[l] = LinesOf(geoset.Faces[l], type);
      type = kPrimitiveLines;
    } else if (type != kPrimitivePoints && type != kPrimitiveLines) {
      geoset.Faces[l] = TrianglesOf(geoset.Faces[l], type);
      type = kPrimitiveTriangles;
    }
  }
  if (std::all_of(geoset.FaceTypes.begin(), geoset.FaceTypes.end(),
                  [](int32_t type) { return type == kPrimitiveTriangles; })) {
    // Clearing the types changes nothing, since lists without a type count as triangles.
    geoset.FaceTypes.clear();
  }
}

std::size_t LastTriangleList(TGeoset& geoset) {
  // The search runs from the end, so new triangles go after the existing ones.
  for (std::size_t l = geoset.Faces.size(); l-- > 0;) {
    if (PrimitiveType(geoset, l) == kPrimitiveTriangles) return l;
  }
  // A list past the end of FaceTypes counts as triangles; when types are
  // listed, the new list gets its own so that the two stay aligned.
  if (!geoset.FaceTypes.empty())
    geoset.FaceTypes.resize(geoset.Faces.size() + 1, kPrimitiveTriangles);
  geoset.Faces.emplace_back();
  return geoset.Faces.size() - 1;
}

}  // namespace tarkel
