#pragma once

// Import of World of Warcraft models ("MD20", the layout that keeps its views
// inside the model file) as Warcraft III models: one geoset per submesh of
// every view, materials and geoset animations from the texture units,
// sequences, bones, attachments and cameras, coordinates scaled by 50.

#include <string>
#include <string_view>

#include "model/model.h"
#include "model/read_outcome.h"

namespace tarkel {

// Reads the model at `path` into a fresh model. The BLP2 skins beside it are
// converted to BLP1 in place (files already BLP1 are left alone) and skin
// texture names are pointed at the files found in the model's folder; both
// happen only when the model itself was read without error.
Expected<LoadedModel> ImportM2(const std::string& path);

// The same import from bytes in memory, without touching any file; `fileName`
// names the file in errors.
Expected<LoadedModel> ImportM2Bytes(std::string_view bytes, const std::string& fileName);

}  // namespace tarkel
