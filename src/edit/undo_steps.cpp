#include "edit/undo_steps.h"

#include <utility>

namespace tarkel {

namespace {

template <class... Handlers>
struct Overloaded : Handlers... {
  using Handlers::operator()...;
};

std::size_t SelectionBytes(const VertexSelection& selection) {
  return (selection.SelectedVertices.capacity() + selection.HiddenVertices.capacity()) *
         sizeof(int32_t);
}

void SwapPositions(PositionsStep& step, Model& model) {
  if (step.GeosetIndex < 0 || static_cast<std::size_t>(step.GeosetIndex) >= model.Geosets.size()) {
    return;  // steps are taken back in order, so their geoset exists
  }
  TGeoset& geoset = model.Geosets[static_cast<std::size_t>(step.GeosetIndex)];
  for (std::size_t i = 0; i < step.Vertices.size(); ++i) {
    const auto v = static_cast<std::size_t>(step.Vertices[i]);
    if (v < geoset.Vertices.size()) std::swap(geoset.Vertices[v], step.Positions[i]);
  }
  std::swap(geoset.Derived.GeometryChanged, step.GeometryChanged);
}

}  // namespace

void SwapWithLive(UndoStep& step, UndoTarget target) {
  std::visit(Overloaded{
                 [&](SelectionStep& s) { std::swap(s.Selection, target.Selection); },
                 [&](PositionsStep& s) { SwapPositions(s, target.TheModel); },
                 [&](GeosetSwitchStep& s) {
                   std::swap(s.Geoset, target.CurrentGeoset);
                   std::swap(s.Selection, target.Selection);
                 },
             },
             step);
}

bool ChangesModelData(const UndoStep& step) {
  return std::holds_alternative<PositionsStep>(step);
}

std::size_t StepBytes(const UndoStep& step) {
  return sizeof(UndoStep) +
         std::visit(Overloaded{
                        [](const SelectionStep& s) { return SelectionBytes(s.Selection); },
                        [](const PositionsStep& s) {
                          return s.Vertices.capacity() * sizeof(int32_t) +
                                 s.Positions.capacity() * sizeof(Vec3);
                        },
                        [](const GeosetSwitchStep& s) { return SelectionBytes(s.Selection); },
                    },
                    step);
}

}  // namespace tarkel
