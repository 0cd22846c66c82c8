#pragma once

// Pieces shared by the writers of the MDL sections.

#include <cstdint>
#include <string_view>
#include <vector>

#include "formats/mdl/mdl_text_sink.h"
#include "model/model.h"

namespace tarkel {

// Geosets without vertices are not written, and neither are the geoset
// animations of such geosets; the others are numbered in the file as they are
// written. Each table maps a model index to its written index (-1 = left out).
struct WrittenNumbering {
  std::vector<int32_t> Geosets;
  std::vector<int32_t> GeosetAnims;

  explicit WrittenNumbering(const Model& model);

  // A reference as it is written: indices of written items are renumbered,
  // indices of left-out items become -1, anything else (-1, the "Multiple"
  // and "None" markers, out-of-range values) is written as held.
  static int32_t Renumbered(const std::vector<int32_t>& table, int32_t index);
};

struct MdlWriter {
  MdlTextSink& Out;
  const Model& Source;
  const WrittenNumbering& Numbering;

  // One track block: head (the line start naming the property), the key
  // count, " {"; the interpolation and the global sequence; one line per key
  // (with tangent lines for Hermite and Bezier); the closing brace one tab
  // less indented than `indent`. A track index that names no track writes
  // nothing.
  void WriteTrack(int32_t track, std::string_view indent, std::string_view head) const;

  // A property that is either a constant ("\tstatic Name value,") or a track
  // whose index the value holds. `head` is the line start with the keyword,
  // e.g. "\tEmissionRate "; the track keys go one tab deeper.
  void WriteValueOrTrack(std::string_view head, float value, bool isStatic) const;

  // The same for colours: "static Color { r, g, b }," or a track whose index
  // the first component holds.
  void WriteColorOrTrack(std::string_view head, const Vec3& color, bool isStatic) const;

  void WriteNodeSections() const;
};

}  // namespace tarkel
