#pragma once

// The resolve stage after parsing: every reference a consumer would follow
// without checking (a triangle's vertex, a vertex's matrix group, a vertex's
// normal and texture coordinate) must lie inside the model. Readers run this
// on a freshly parsed model and refuse it when it fails, so the view, the
// animation and the editors never index outside an array. References that
// every consumer already resolves safely (materials, textures, nodes, tracks)
// are not refused: real files carry such dangling ids and still open.

#include <optional>
#include <string>

#include "model/model.h"

namespace tarkel {

// The first broken reference as a BadReference error for `fileName`, with the
// geoset and entry as its place; nothing when the model is sound.
std::optional<FormatError> Validate(const Model& model, const std::string& fileName);

}  // namespace tarkel
