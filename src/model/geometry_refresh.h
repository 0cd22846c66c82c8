#pragma once

#include <optional>

#include "model/model.h"

namespace tarkel {

// Before a save: every geoset whose vertices or triangles were edited since
// loading gets recomputed and smoothed normals and a refitted extent, and its
// GeometryChanged flag is cleared. Geosets nobody edited keep the normals and
// extents they were read with, so saving an unedited model changes nothing.
void RefreshChangedGeometry(Model& model);

// The model as a save writes it: `model` itself when no geoset was edited,
// otherwise a refreshed copy held in `refreshed`. The open model keeps its
// flags and normals, so taking an edit back and saving again writes the
// file as it was.
const Model& ModelForSaving(const Model& model, std::optional<Model>& refreshed);

}  // namespace tarkel
