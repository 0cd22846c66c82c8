#pragma once

// Opening and saving a model by the name of its file: the one place that
// chooses a format from an extension.

#include <optional>
#include <string>
#include <string_view>

#include "model/model.h"

namespace tarkel {

enum class ModelFileKind {
  Mdl,    // ".mdl", and any name of three characters or fewer
  Mdx,    // ".mdx"
  Other,  // everything else: the imports
};

// The kind of model file `path` names, by its last four characters without
// regard to ASCII case.
ModelFileKind ModelFileKindOf(std::string_view path);

// Reads the model at `path` with the reader its name calls for.
Expected<LoadedModel> ReadModelFile(const std::string& path);

// Saves `model` at `path`: MDX for a name ending in ".mdx", MDL for any other
// name. Edited geosets are written with fresh normals and extents.
std::optional<FormatError> WriteModelFile(const Model& model, const std::string& path);

}  // namespace tarkel
