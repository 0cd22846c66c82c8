#pragma once

// Import of World of Warcraft models ("MD20", the layout that keeps its views
// inside the model file) as Warcraft III models: one geoset per submesh of
// every view, materials and geoset animations from the texture units,
// sequences, bones, attachments and cameras, coordinates scaled by 50.

#include <string>
#include <string_view>
#include <vector>

#include "model/model.h"
#include "model/read_outcome.h"

namespace tarkel {

// What an import may do to the files beside the model.
enum class SkinConversion {
  Leave,           // reading only: no file changes (info, export, tests)
  ConvertInPlace,  // opening to work on it: the BLP2 skins become BLP1 files
};

// Reads the model at `path` into a fresh model. Skin texture names are
// pointed at the files found in the model's folder. With ConvertInPlace the
// BLP2 skins beside it are first converted to BLP1 in place (files already
// BLP1 are left alone) and the files rewritten are appended to `converted`
// when given. Files change only when the model itself was read without error.
Expected<LoadedModel> ImportM2(const std::string& path, SkinConversion skins,
                               std::vector<std::string>* converted = nullptr);

// The same import from bytes in memory, without touching any file; `fileName`
// names the file in errors.
Expected<LoadedModel> ImportM2Bytes(std::string_view bytes, const std::string& fileName);

}  // namespace tarkel
