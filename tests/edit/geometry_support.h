#pragma once

// Small geosets for the geometry operations, and the check of the steps
// they return.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "edit/test_models.h"
#include "edit/undo/undo_steps.h"
#include "edit/undo_round_trip.h"

namespace tarkel::testing {

// `count` vertices, each with its own position, normal and texture
// coordinate (vertex i at (i, 2i, −i)), all in matrix group 0, and the
// given triangle lists.
inline TGeoset Mesh(int32_t count, std::vector<TFace> faces) {
  TGeoset geoset;
  for (int32_t i = 0; i < count; ++i) {
    const auto f = static_cast<float>(i);
    geoset.Vertices.push_back({f, 2 * f, -f});
    geoset.Normals.push_back({0, f, 1});
    geoset.TVertices.push_back({f / 16, 1 - f / 16});
    geoset.VertexGroup.push_back(0);
  }
  geoset.Faces = std::move(faces);
  geoset.Groups.push_back({0});
  return geoset;
}

// The box model's bone and material around the given geosets.
inline Model ModelOf(std::vector<TGeoset> geosets) {
  Model model = BoxModel(0);
  model.Geosets = std::move(geosets);
  return model;
}

// `geoset` with other primitive types, or other matrix groups.
inline TGeoset WithTypes(TGeoset geoset, std::vector<int32_t> types) {
  geoset.FaceTypes = std::move(types);
  return geoset;
}

inline TGeoset WithGroups(TGeoset geoset, std::vector<TFace> groups,
                          std::vector<int32_t> vertexGroup) {
  geoset.Groups = std::move(groups);
  geoset.VertexGroup = std::move(vertexGroup);
  return geoset;
}

// The per-vertex arrays of `geoset` picked at `vertices`, in that order
// (what a deletion should leave); VertexGroup is left to the caller, which
// knows how groups are renumbered.
inline TGeoset Picked(TGeoset geoset, const std::vector<int32_t>& vertices) {
  const auto pick = [&](auto& values) {
    if (values.empty()) return;
    std::remove_reference_t<decltype(values)> picked;
    for (const int32_t v : vertices) picked.push_back(values[static_cast<std::size_t>(v)]);
    values = std::move(picked);
  };
  pick(geoset.Vertices);
  pick(geoset.Normals);
  pick(geoset.TVertices);
  for (auto& set : geoset.ExtraTVertices) pick(set);
  return geoset;
}

// A geoset step leaves its geoset marked changed, and the step takes the
// edit back and brings it again (see ExpectUndoRedo).
inline void ExpectEditUndoes(EditState& live, const EditState& before, UndoStep step) {
  if (const auto* geosetStep = std::get_if<GeosetStep>(&step)) {
    EXPECT_TRUE(live.TheModel.Geosets.at(static_cast<std::size_t>(geosetStep->GeosetIndex))
                    .Derived.GeometryChanged);
  }
  ExpectUndoRedo(live, before, std::move(step));
}

}  // namespace tarkel::testing
