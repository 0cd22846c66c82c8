#pragma once

// The check every edit's step passes: swapping it with the live state gives
// back exactly the state before the edit, swapping again the edited one,
// and both are sound models.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "edit/undo/undo_steps.h"
#include "model/validate.h"

namespace tarkel::testing {

// What an undo step acts on, held by value.
struct EditState {
  Model TheModel;
  int32_t CurrentGeoset = 1;  // 1-based
  VertexSelection Selection;
};

// The geometry-changed flag of every geoset: model equality leaves it out.
inline std::vector<bool> GeometryChangedFlags(const Model& model) {
  std::vector<bool> flags;
  for (const TGeoset& geoset : model.Geosets) flags.push_back(geoset.Derived.GeometryChanged);
  return flags;
}

inline void ExpectSameState(const EditState& have, const EditState& want, const std::string& when) {
  EXPECT_TRUE(have.TheModel == want.TheModel) << when << ": the models differ";
  EXPECT_EQ(GeometryChangedFlags(have.TheModel), GeometryChangedFlags(want.TheModel)) << when;
  EXPECT_EQ(have.CurrentGeoset, want.CurrentGeoset) << when;
  EXPECT_EQ(have.Selection.SelectedVertices, want.Selection.SelectedVertices) << when;
  EXPECT_EQ(have.Selection.HiddenVertices, want.Selection.HiddenVertices) << when;
  const std::optional<FormatError> error = Validate(have.TheModel, "model");
  EXPECT_FALSE(error) << when << ": " << Describe(*error);
}

// `live` is the state after the edit that returned `step`; `before` the
// state the edit started from. Leaves `live` edited.
inline void ExpectUndoRedo(EditState& live, const EditState& before, UndoStep step) {
  const EditState after = live;
  // The steps checked here leave the chosen node of bone editing alone.
  std::optional<NodeRef> node;
  const UndoTarget target{live.TheModel, live.CurrentGeoset, live.Selection, node};
  SwapWithLive(step, target);
  ExpectSameState(live, before, "undo");
  SwapWithLive(step, target);
  ExpectSameState(live, after, "redo");
}

}  // namespace tarkel::testing
