#pragma once

// Writing models in the MDL text format, at the model's own version.
//
// Everything the MDL reader keeps is written back as held, so reading a file,
// writing it and reading it again gives the same model. Geosets whose
// geometry was edited get fresh normals and extents first; the others keep
// theirs. Geosets without vertices are left out of the file, and references
// to geosets (and to the animations of left-out geosets) are renumbered to
// match what is written.

#include <optional>
#include <string>

#include "model/model.h"

namespace tarkel {

// Writes edited geosets with refreshed normals and extents (the model itself
// is left as it is) and replaces the file at `path` atomically. On failure
// the previous file is intact and the error carries the system's reason.
std::optional<FormatError> WriteMdl(const Model& model, const std::string& path);

// The MDL text of `model` exactly as WriteMdl writes it, without refreshing
// anything.
std::string MdlText(const Model& model);

}  // namespace tarkel
