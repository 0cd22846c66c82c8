// Geosets: their vertices, triangles and matrix groups, against what the
// MDX format can store.

#include <cmath>
#include <set>

#include "check/findings.h"
#include "check/node_records.h"

namespace tarkel {

namespace {

// MDX stores triangle corners (PVTX) as 16-bit unsigned numbers, so a
// vertex past index 65535 cannot be named by any triangle (the format as
// the MDX readers of mdx-m3-viewer and HiveWE read it).
constexpr std::size_t kMaxGeosetVertices = 65535;
// MDX stores each vertex's matrix group (GNDX) in one byte: 256 groups.
constexpr std::size_t kMaxMatrixGroups = 256;
// Triangle lists of primitive type 4 (triangles) are the only kind the
// game draws; their length is a multiple of 3.
constexpr int32_t kTrianglesType = 4;

// The two overloads let CheckFinite take positions and normals (Vec3) or texture coordinates
// (Vec2) through one template.
bool Finite(const Vec3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
bool Finite(const Vec2& v) {
  return std::isfinite(v.u) && std::isfinite(v.v);
}

std::string GeosetWhere(std::size_t g) {
  return "geoset " + std::to_string(g);
}

template <class Value>
void CheckFinite(const std::vector<Value>& values, std::size_t g, const char* part,
                 std::string_view rule, FindingList& out) {
  // The loop stops at the first non-finite entry, so each geoset gets at most one finding per
  // part, naming the first bad vertex.
  for (std::size_t v = 0; v < values.size(); ++v) {
    if (Finite(values[v])) continue;
    out.Add(rule, GeosetWhere(g) + ", vertex " + std::to_string(v),
            std::string(part) + " is not finite");
    return;  // one per geoset: the rest came from the same fault
  }
}

void CheckTriangles(const TGeoset& geoset, std::size_t g, FindingList& out) {
  std::size_t corners = 0;
  // Each vertex named by a corner of any list is marked, whatever the list's type. Corners outside
  // the vertex range mark nothing here.
  std::vector<bool> used(geoset.Vertices.size(), false);
  bool degenerateReported = false;
  for (std::size_t list = 0; list < geoset.Faces.size(); ++list) {
    const TFace& face = geoset.Faces[list];
    // A list with no entry in FaceTypes is treated as triangles.
    const int32_t type = list < geoset.FaceTypes.size() ? geoset.FaceTypes[list] : kTrianglesType;
    // Corners of every list are counted, not only triangle lists, so a geoset drawn only by other
    // primitive types is not reported as having no triangles.
    corners += face.size();
    for (const int32_t corner : face) {
      if (corner >= 0 && static_cast<std::size_t>(corner) < used.size()) {
        used[static_cast<std::size_t>(corner)] = true;
      }
    }
    if (type != kTrianglesType) continue;
    if (face.size() % 3 != 0) {
      out.Add("triangle-list-incomplete",
              GeosetWhere(g) + ", triangle list " + std::to_string(list),
              std::to_string(face.size()) + " corners");
    }
    // Only whole triples are walked: a list of 7 corners checks triangles 0 and 1, leaves corner
    // 6, and is reported as incomplete above. degenerateReported ends the walk over all of the
    // geoset's lists after the first triangle with a repeated vertex.
    for (std::size_t t = 0; !degenerateReported && t + 2 < face.size(); t += 3) {
      if (face[t] == face[t + 1] || face[t + 1] == face[t + 2] || face[t] == face[t + 2]) {
        degenerateReported = true;
        out.Add("triangle-degenerate", GeosetWhere(g) + ", triangle " + std::to_string(t / 3),
                "vertices " + std::to_string(face[t]) + ", " + std::to_string(face[t + 1]) + ", " +
                    std::to_string(face[t + 2]));
      }
    }
  }
  // Geosets with no vertices stop in CheckGeometry before this point, so this catches vertices
  // that no corner names at all.
  if (!geoset.Vertices.empty() && corners == 0) {
    out.Add("geoset-no-triangles", GeosetWhere(g), "nothing of it is drawn");
  }
  // The scan runs only when there are corners, so a geoset already reported as having no triangles
  // does not also report unused vertices. Only the first unused vertex is reported.
  for (std::size_t v = 0; corners > 0 && v < used.size(); ++v) {
    if (!used[v]) {
      out.Add("vertex-unused", GeosetWhere(g) + ", vertex " + std::to_string(v),
              "no triangle uses it");
      break;
    }
  }
}

void CheckGroups(const TGeoset& geoset, std::size_t g, const std::set<int32_t>& nodeIds,
                 FindingList& out) {
  // Too many groups is reported, and each group is still checked below.
  if (geoset.Groups.size() > kMaxMatrixGroups) {
    out.Add("matrix-groups-too-many", GeosetWhere(g),
            std::to_string(geoset.Groups.size()) + " matrix groups, at most " +
                std::to_string(kMaxMatrixGroups));
  }
  for (std::size_t m = 0; m < geoset.Groups.size(); ++m) {
    const TFace& group = geoset.Groups[m];
    const std::string place = GeosetWhere(g) + ", matrix group " + std::to_string(m);
    // An empty group is reported; it has no ids for the loop below to look at.
    if (group.empty()) out.Add("matrix-group-empty", place, "it moves its vertices with nothing");
    for (const int32_t node : group) {
      // Ids are looked up among every node's object id, and only the first unknown id in each
      // group is reported.
      if (nodeIds.count(node) == 0) {
        out.Add("matrix-group-node-out-of-range", place,
                "object id " + std::to_string(node) + " is no node's");
        break;
      }
    }
  }
}

void CheckHdData(const TGeoset& geoset, std::size_t g, FindingList& out) {
  const std::size_t vertices = geoset.Vertices.size();
  // Each vertex needs four tangent floats and eight skin-weight bytes: 10 vertices need 40 floats
  // and 80 bytes.
  if (geoset.HasTangents && geoset.Tangents.size() != 4 * vertices) {
    out.Add("geoset-hd-data-size", GeosetWhere(g),
            std::to_string(geoset.Tangents.size()) + " tangent floats for " +
                std::to_string(vertices) + " vertices");
  }
  if (geoset.HasSkinWeights && geoset.SkinWeights.size() != 8 * vertices) {
    out.Add("geoset-hd-data-size", GeosetWhere(g),
            std::to_string(geoset.SkinWeights.size()) + " skin weight bytes for " +
                std::to_string(vertices) + " vertices");
  }
}

std::set<int32_t> NodeIds(const Model& model) {
  std::set<int32_t> ids;
  // The generic lambda is called with each record type, and every record adds its node's object
  // id.
  ForEachNodeRecord(model,
                    [&](const char*, const auto& record) { ids.insert(record.Node.ObjectId); });
  return ids;
}

}  // namespace

void CheckGeometry(const Model& model, FindingList& out) {
  const std::set<int32_t> nodeIds = NodeIds(model);
  for (std::size_t g = 0; g < model.Geosets.size(); ++g) {
    const TGeoset& geoset = model.Geosets[g];
    // A geoset with no vertices gets only this finding, and its other checks are skipped.
    if (geoset.Vertices.empty()) {
      out.Add("geoset-empty", GeosetWhere(g), "no vertices");
      continue;
    }
    // A geoset with too many vertices is reported but still checked in full.
    if (geoset.Vertices.size() > kMaxGeosetVertices) {
      out.Add("geoset-vertices-too-many", GeosetWhere(g),
              std::to_string(geoset.Vertices.size()) + " vertices, at most " +
                  std::to_string(kMaxGeosetVertices));
    }
    CheckFinite(geoset.Vertices, g, "position", "vertex-not-finite", out);
    CheckFinite(geoset.Normals, g, "normal", "normal-not-finite", out);
    CheckFinite(geoset.TVertices, g, "texture coordinate", "texture-coordinate-not-finite", out);
    CheckTriangles(geoset, g, out);
    CheckGroups(geoset, g, nodeIds, out);
    CheckHdData(geoset, g, out);
  }
}

}  // namespace tarkel
