#pragma once

// Writing MDX, at the model's own version. Values are written as the model holds them
// wherever the format can hold them; chunks, unknown chunks, track order and
// the odd bits a read file carried come back where they stood, so an
// unedited model read from MDX is written byte for byte as it was read.

#include <optional>
#include <string>

#include "model/model.h"

namespace tarkel {

// Recomputes normals and extents of the geosets whose geometry changed, then
// replaces `path` atomically. Fails without writing when a geoset holds what
// MDX cannot (a vertex index above 65535, a matrix group above 255).
std::optional<FormatError> WriteMdx(const Model& model, const std::string& path);

// The file's bytes, for a model that fits the format (see WriteMdx).
std::string MdxBytes(const Model& model);

}  // namespace tarkel
