#include "model/error_place.h"

namespace tarkel {

namespace {

std::string InEnglish(const WholeFile&) {
  return {};
}

std::string InEnglish(const TextPosition& at) {
  return std::to_string(at.Line) + ":" + std::to_string(at.Column);
}

std::string InEnglish(const ByteOffset& at) {
  return "byte " + std::to_string(at.Offset);
}

std::string InEnglish(const ChunkOffset& at) {
  return "chunk " + at.Tag + " at byte " + std::to_string(at.Offset);
}

std::string InEnglish(const GeosetPlace& at) {
  const std::string geoset = "geoset " + std::to_string(at.Geoset) + " ";
  switch (at.Part) {
    case GeosetPart::Normals:
      return geoset + "normals";
    case GeosetPart::TextureCoordinates:
      return geoset + "texture coordinates";
    case GeosetPart::VertexGroups:
      return geoset + "vertex groups";
    case GeosetPart::Vertex:
      return geoset + "vertex " + std::to_string(at.Index);
    case GeosetPart::TriangleListEntry:
      return geoset + "triangle list " + std::to_string(at.Index) + " entry " +
             std::to_string(at.Entry);
  }
  return geoset;
}

}  // namespace

std::string Describe(const ErrorPlace& place) {
  return std::visit([](const auto& at) { return InEnglish(at); }, place);
}

}  // namespace tarkel
