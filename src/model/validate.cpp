#include "model/validate.h"

namespace tarkel {

namespace {

FormatError Broken(const std::string& fileName, const GeosetPlace& where, const std::string& what) {
  return FormatError{FormatErrorKind::BadReference, fileName, where, what};
}

std::optional<FormatError> ValidateGeoset(const TGeoset& geoset, std::size_t index,
                                          const std::string& fileName) {
  const std::size_t vertices = geoset.Vertices.size();
  if (geoset.Normals.size() != vertices && !geoset.Normals.empty()) {
    return Broken(fileName, {index, GeosetPart::Normals},
                  std::to_string(geoset.Normals.size()) + " normals for " +
                      std::to_string(vertices) + " vertices");
  }
  if (geoset.TVertices.size() != vertices && !geoset.TVertices.empty()) {
    return Broken(fileName, {index, GeosetPart::TextureCoordinates},
                  std::to_string(geoset.TVertices.size()) + " texture coordinates for " +
                      std::to_string(vertices) + " vertices");
  }
  if (geoset.VertexGroup.size() != vertices && !geoset.VertexGroup.empty()) {
    return Broken(fileName, {index, GeosetPart::VertexGroups},
                  std::to_string(geoset.VertexGroup.size()) + " group entries for " +
                      std::to_string(vertices) + " vertices");
  }
  // A geoset without matrix groups is not skinned at all: its vertex group
  // entries name nothing, and every consumer already treats it as unbound.
  for (std::size_t v = 0; !geoset.Groups.empty() && v < geoset.VertexGroup.size(); ++v) {
    const int32_t group = geoset.VertexGroup[v];
    if (group < 0 || static_cast<std::size_t>(group) >= geoset.Groups.size()) {
      return Broken(
          fileName, {index, GeosetPart::Vertex, v},
          "matrix group " + std::to_string(group) + " of " + std::to_string(geoset.Groups.size()));
    }
  }
  for (std::size_t list = 0; list < geoset.Faces.size(); ++list) {
    const TFace& face = geoset.Faces[list];
    for (std::size_t i = 0; i < face.size(); ++i) {
      if (face[i] < 0 || static_cast<std::size_t>(face[i]) >= vertices) {
        return Broken(fileName, {index, GeosetPart::TriangleListEntry, list, i},
                      "vertex " + std::to_string(face[i]) + " of " + std::to_string(vertices));
      }
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<FormatError> Validate(const Model& model, const std::string& fileName) {
  for (std::size_t g = 0; g < model.Geosets.size(); ++g) {
    if (auto error = ValidateGeoset(model.Geosets[g], g, fileName)) return error;
  }
  return std::nullopt;
}

}  // namespace tarkel
