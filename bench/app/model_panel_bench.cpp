// Filling the "Модель" panel's tree widget from the model's tree, for 500
// nodes and 100 geosets (within 50 ms with the build), as a model opens; and
// a field typed in its properties: the edit, the tree built anew and the
// properties filled again (within 10 ms). Widgets only: the offscreen
// platform needs no display.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <filesystem>
#include <memory>

#include "app/model_panel.h"
#include "app/property_pane.h"
#include "model_tree_fixture.h"

namespace tarkel {
namespace {

QApplication& Application() {
  static int argc = 1;
  static char name[] = "bench_model_panel";
  static char* argv[] = {name, nullptr};
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication application(argc, argv);
  return application;
}

void BM_FillModelPanel(benchmark::State& state) {
  Application();
  const std::string path =
      (std::filesystem::temp_directory_path() / "tarkel_bench_model_tree.mdl").string();
  Editor editor;
  const bool opened =
      !testing::WriteModel(bench::TreeBenchModel(), path).empty() && editor.Open(path).Opened;
  std::filesystem::remove(path);
  if (!opened) return state.SkipWithError("the model did not open");
  for (auto _ : state) {
    // A new panel builds and fills its tree for the open model.
    const auto panel = std::make_unique<app::ModelPanel>(editor, nullptr);
    benchmark::DoNotOptimize(panel.get());
  }
}
BENCHMARK(BM_FillModelPanel)->Unit(benchmark::kMillisecond);

void BM_EditPropertyAndRefresh(benchmark::State& state) {
  Application();
  const std::string path =
      (std::filesystem::temp_directory_path() / "tarkel_bench_property_edit.mdl").string();
  Editor editor;
  const bool opened =
      !testing::WriteModel(bench::TreeBenchModel(), path).empty() && editor.Open(path).Opened;
  std::filesystem::remove(path);
  if (!opened) return state.SkipWithError("the model did not open");
  app::ModelPanel panel(editor, nullptr);
  // A bone deep in the skeleton, its flag ticked and cleared in turn.
  const ModelEntryId bone{ModelEntryKind::Bone, bench::kTreeBones - 1, -1};
  bool on = false;
  for (auto _ : state) {
    on = !on;
    if (editor.SetProperty(bone, PropertyField::Billboarded, on ? "1" : "0")) {
      return state.SkipWithError("the edit was refused");
    }
    panel.Refresh();
    panel.Properties()->ShowEntry(bone);
  }
}
BENCHMARK(BM_EditPropertyAndRefresh)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tarkel
