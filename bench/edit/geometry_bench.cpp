// The geometry operations on large geosets: extruding 20,000 triangles,
// deleting half of 200,000 vertices and welding 10,000, each with the undo
// step it returns.

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <numeric>
#include <vector>

#include "edit/geometry/delete_vertices.h"
#include "edit/geometry/extrude.h"
#include "edit/geometry/weld.h"
#include "edit/test_models.h"

namespace tarkel {
namespace {

// One geoset of `columns` × `rows` vertices one unit apart, two triangles
// per cell.
Model Grid(int32_t columns, int32_t rows) {
  std::vector<Vec3> points;
  for (int32_t row = 0; row < rows; ++row) {
    for (int32_t column = 0; column < columns; ++column) {
      points.push_back({static_cast<float>(column), static_cast<float>(row), 0});
    }
  }
  Model model = testing::PointsModel(points);
  TFace triangles;
  for (int32_t row = 0; row + 1 < rows; ++row) {
    for (int32_t column = 0; column + 1 < columns; ++column) {
      const int32_t v = row * columns + column;
      triangles.insert(triangles.end(),
                       {v, v + 1, v + columns, v + 1, v + columns + 1, v + columns});
    }
  }
  model.Geosets[0].Faces = {triangles};
  return model;
}

std::vector<int32_t> AllOf(int32_t count) {
  std::vector<int32_t> vertices(static_cast<std::size_t>(count));
  std::iota(vertices.begin(), vertices.end(), 0);
  return vertices;
}

// Runs `edit` on a fresh copy of `model` with `selected` in every
// iteration; only the edit is timed.
template <class Edit>
void RunEdit(benchmark::State& state, const Model& model, const std::vector<int32_t>& selected,
             Edit edit) {
  for (auto _ : state) {
    state.PauseTiming();
    Model live = model;
    VertexSelection selection{selected, {}};
    state.ResumeTiming();
    const bool edited = edit(live, selection);
    benchmark::DoNotOptimize(edited);
    state.PauseTiming();
    live = Model();  // freed untimed
    state.ResumeTiming();
  }
}

// 101 × 101 vertices: 20,000 triangles, all selected.
void BM_Extrude(benchmark::State& state) {
  const Model model = Grid(101, 101);
  RunEdit(state, model, AllOf(101 * 101), [](Model& live, VertexSelection& selection) {
    return Extrude(live, 0, selection).has_value();
  });
  state.counters["triangles"] = static_cast<double>(model.Geosets[0].Faces[0].size() / 3);
}
BENCHMARK(BM_Extrude)->Unit(benchmark::kMillisecond);

// The left half of 500 × 400 vertices, so that the triangles of the right
// half stay and are renumbered.
void BM_DeleteHalf(benchmark::State& state) {
  const Model model = Grid(500, 400);
  std::vector<int32_t> half;
  for (int32_t row = 0; row < 400; ++row) {
    for (int32_t column = 0; column < 250; ++column) half.push_back(row * 500 + column);
  }
  RunEdit(state, model, half, [](Model& live, VertexSelection& selection) {
    int32_t current = 1;
    return DeleteSelectedVertices(live, current, selection).Step.has_value();
  });
  state.counters["deleted"] = static_cast<double>(half.size());
}
BENCHMARK(BM_DeleteHalf)->Unit(benchmark::kMillisecond);

// A block of 100 × 100 vertices of a 500 × 400 grid.
void BM_Weld(benchmark::State& state) {
  const Model model = Grid(500, 400);
  std::vector<int32_t> block;
  for (int32_t row = 100; row < 200; ++row) {
    for (int32_t column = 200; column < 300; ++column) block.push_back(row * 500 + column);
  }
  RunEdit(state, model, block, [](Model& live, VertexSelection& selection) {
    return Weld(live, 0, selection).has_value();
  });
  state.counters["welded"] = static_cast<double>(block.size());
}
BENCHMARK(BM_Weld)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tarkel
