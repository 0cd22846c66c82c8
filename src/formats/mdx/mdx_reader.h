#pragma once

// Reading MDX, the binary model format, versions 800 (classic) to 1200
// (Reforged); the model keeps its version, and the writer writes it back.
//
// Chunks may come in any order; chunks this program does not know are kept
// verbatim, with their place, for the writer. Every record is bounded by its
// size; a record's tracks are recognised by their tags in any order, also
// just past a size that leaves them out (as some files have it). A file of
// any other version fails with UnsupportedVersion naming it; a model whose
// triangles or vertex groups point outside their geoset fails with
// BadReference (see Validate). A model without geosets (an effect) loads as
// any other.

#include <string>
#include <string_view>

#include "model/model.h"

namespace tarkel {

Expected<LoadedModel> ReadMdx(const std::string& path);
// `fileName` is only used in messages.
Expected<LoadedModel> ReadMdxBytes(std::string_view bytes, const std::string& fileName);

}  // namespace tarkel
