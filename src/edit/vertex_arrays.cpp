#include "edit/vertex_arrays.h"

#include <algorithm>

namespace tarkel {

namespace {

constexpr int32_t kLineLoop = 2;
constexpr int32_t kLineStrip = 3;
constexpr int32_t kTriangleStrip = 5;
constexpr int32_t kTriangleFan = 6;
constexpr int32_t kQuads = 7;
constexpr int32_t kQuadStrip = 8;
constexpr int32_t kPolygon = 9;

// How many indices one primitive of a list of `type` takes.
std::size_t PrimitiveSize(int32_t type) {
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

// The triangles of a strip, fan, quad list, quad strip or polygon.
TFace Triangulated(const TFace& list, int32_t type) {
  TFace triangles;
  const std::size_t n = list.size();
  const auto add = [&](int32_t a, int32_t b, int32_t c) {
    triangles.insert(triangles.end(), {a, b, c});
  };
  switch (type) {
    case kTriangleStrip:
      for (std::size_t i = 2; i < n; ++i) {
        // Every other triangle of a strip turns the other way.
        if (i % 2 == 0) {
          add(list[i - 2], list[i - 1], list[i]);
        } else {
          add(list[i - 1], list[i - 2], list[i]);
        }
      }
      break;
    case kTriangleFan:
    case kPolygon:
      for (std::size_t i = 2; i < n; ++i) add(list[0], list[i - 1], list[i]);
      break;
    case kQuads:
      for (std::size_t i = 3; i < n; i += 4) {
        add(list[i - 3], list[i - 2], list[i - 1]);
        add(list[i - 3], list[i - 1], list[i]);
      }
      break;
    case kQuadStrip:
      for (std::size_t i = 3; i < n; i += 2) {
        add(list[i - 3], list[i - 2], list[i]);
        add(list[i - 3], list[i], list[i - 1]);
      }
      break;
    default:
      break;
  }
  return triangles;
}

TFace Lines(const TFace& list, int32_t type) {
  TFace lines;
  for (std::size_t i = 1; i < list.size(); ++i) lines.insert(lines.end(), {list[i - 1], list[i]});
  if (type == kLineLoop && list.size() > 2) lines.insert(lines.end(), {list.back(), list.front()});
  return lines;
}

}  // namespace

std::vector<int32_t> EraseVertices(TGeoset& geoset, const std::vector<char>& remove) {
  const std::size_t count = geoset.Vertices.size();
  std::vector<int32_t> newIndex(count, -1);
  int32_t next = 0;
  for (std::size_t v = 0; v < count; ++v) {
    if (v >= remove.size() || !remove[v]) newIndex[v] = next++;
  }
  std::vector<char> flags(remove);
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
    for (std::size_t at = 0; at + size <= list.size(); at += size) {
      bool keep = true;
      for (std::size_t k = 0; k < size; ++k) {
        const int32_t v = list[at + k];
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
  if (geoset.FaceTypes.empty()) return;
  for (std::size_t l = 0; l < geoset.Faces.size() && l < geoset.FaceTypes.size(); ++l) {
    int32_t& type = geoset.FaceTypes[l];
    if (type == kLineLoop || type == kLineStrip) {
      geoset.Faces[l] = Lines(geoset.Faces[l], type);
      type = kPrimitiveLines;
    } else if (type != kPrimitivePoints && type != kPrimitiveLines && type != kPrimitiveTriangles) {
      geoset.Faces[l] = Triangulated(geoset.Faces[l], type);
      type = kPrimitiveTriangles;
    }
  }
  if (std::all_of(geoset.FaceTypes.begin(), geoset.FaceTypes.end(),
                  [](int32_t type) { return type == kPrimitiveTriangles; })) {
    geoset.FaceTypes.clear();
  }
}

int32_t PrimitiveType(const TGeoset& geoset, std::size_t index) {
  return index < geoset.FaceTypes.size() ? geoset.FaceTypes[index] : kPrimitiveTriangles;
}

std::size_t LastTriangleList(TGeoset& geoset) {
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
