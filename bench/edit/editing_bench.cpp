// Picking, rectangle selection and the undo step of a move on one geoset of
// 200,000 vertices, opened through the editor as a user opens a model.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <numeric>

#include "edit/editor.h"
#include "edit/test_models.h"

namespace tarkel {
namespace {

// A 500 × 400 grid one unit apart, centred on the origin; at zoom 0.78125 on
// a 1024-pixel square a unit is 2 pixels, so the grid fills the work area
// and a click has several vertices within reach.
constexpr int kColumns = 500;
constexpr int kRows = 400;
constexpr int kSide = 1024;

// Written as MDL: MDX's 16-bit triangle indices cannot name 200,000 vertices.
std::unique_ptr<Editor> OpenGrid() {
  std::vector<Vec3> points;
  points.reserve(kColumns * kRows);
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      points.push_back({static_cast<float>(column - kColumns / 2),
                        static_cast<float>(row - kRows / 2), static_cast<float>(row % 7)});
    }
  }
  const std::string path =
      (std::filesystem::temp_directory_path() / "tarkel_bench_edit_grid.mdl").string();
  auto editor = std::make_unique<Editor>();
  const bool opened =
      !testing::WriteModel(testing::PointsModel(points), path).empty() && editor->Open(path).Opened;
  std::filesystem::remove(path);
  if (!opened) return nullptr;
  editor->SetViewportSize(kSide, kSide);
  editor->EnterCameraField(CameraField::Zoom, "78.125");
  // Bounded, so that runs of many iterations do not grow the history.
  editor->SetUndoLimits({.MaxDepth = 10});
  return editor;
}

void Click(Editor& editor, int x, int y) {
  editor.MousePress(MouseButton::Left, x, y, {});
  editor.MouseRelease(MouseButton::Left, x, y, {});
}

// A click that picks a vertex, alternating between two so that every click
// changes the selection and records its step.
void BM_ClickPick(benchmark::State& state) {
  const std::unique_ptr<Editor> editor = OpenGrid();
  if (!editor) return state.SkipWithError("the grid did not open");
  bool left = false;
  for (auto _ : state) {
    Click(*editor, left ? 300 : 700, 500);
    left = !left;
  }
  state.counters["selected"] = static_cast<double>(editor->Selection().SelectedVertices.size());
}
BENCHMARK(BM_ClickPick)->Unit(benchmark::kMillisecond);

// A plain rectangle over half the grid (about 100,000 vertices), dragged
// alternately from either side so that each one replaces the selection.
void BM_RectangleSelect(benchmark::State& state) {
  const std::unique_ptr<Editor> editor = OpenGrid();
  if (!editor) return state.SkipWithError("the grid did not open");
  bool left = false;
  for (auto _ : state) {
    const int x0 = left ? 0 : kSide / 2;
    editor->MousePress(MouseButton::Left, x0, 0, {});
    editor->MouseMove(x0 + kSide / 2, kSide, {});
    editor->MouseRelease(MouseButton::Left, x0 + kSide / 2, kSide, {});
    left = !left;
  }
  state.counters["selected"] = static_cast<double>(editor->Selection().SelectedVertices.size());
}
BENCHMARK(BM_RectangleSelect)->Unit(benchmark::kMillisecond);

// The first `count` vertices selected in the grid.
std::unique_ptr<Editor> GridWithSelection(benchmark::State& state) {
  std::unique_ptr<Editor> editor = OpenGrid();
  if (!editor) return nullptr;
  std::vector<int32_t> selection(static_cast<std::size_t>(state.range(0)));
  std::iota(selection.begin(), selection.end(), 0);
  editor->SelectVertices(selection, false);
  return editor;
}

// A move of the selection as one step: the positions before it are copied
// into the step, the vertices moved, the step recorded.
void BM_MoveSelection(benchmark::State& state) {
  const std::unique_ptr<Editor> editor = GridWithSelection(state);
  if (!editor) return state.SkipWithError("the grid did not open");
  editor->SetUndoLimits({.MaxDepth = 1});
  for (auto _ : state) editor->MoveSelection({1, 0, 0});
}
BENCHMARK(BM_MoveSelection)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

// Taking a move back and doing it again. The step's bytes must follow the
// selection, not the 200,000 vertices of the geoset.
void BM_UndoRedoMove(benchmark::State& state) {
  const std::unique_ptr<Editor> editor = GridWithSelection(state);
  if (!editor) return state.SkipWithError("the grid did not open");
  const std::size_t before = editor->History().Bytes();
  editor->MoveSelection({1, 0, 0});
  const auto stepBytes = static_cast<double>(editor->History().Bytes() - before);
  for (auto _ : state) {
    editor->Undo();
    editor->Redo();
  }
  state.counters["step_bytes"] = stepBytes;
  state.counters["bytes_per_selected"] = stepBytes / static_cast<double>(state.range(0));
}
BENCHMARK(BM_UndoRedoMove)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tarkel
