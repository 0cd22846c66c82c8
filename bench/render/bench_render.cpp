// The textured view's speed on a model of 50,000 blended triangles: entering
// the view (normals, transparency lists, sort, compile) and one step of the
// rotate tool (re-key, sort, recompile, draw), with GL on an offscreen
// surface; and the same step's re-key and sort alone, which need no GL.
//
// Needs a display for GL; without one the program runs itself again under
// xvfb-run.

#include <cmath>
#include <vector>

#include "gl_offscreen.h"
#include "render/filled_views.h"
#include "render/scene.h"
#include "render/texture_upload.h"
#include "render/view_transform.h"

namespace {

using tarkel::Model;

constexpr int kWorkAreaWidth = 633;
constexpr int kWorkAreaHeight = 425;

// A wavy sheet of 126 × 200 quads (50,000 triangles) cut into four strip
// geosets, all of one blended material, so that the sorted list switches
// between geosets often.
Model BlendedSheet() {
  constexpr int kColumns = 126;
  constexpr int kRows = 200;
  constexpr int kStrips = 4;
  Model model;
  tarkel::TMaterial material;
  material.Layers.push_back(tarkel::TLayer{});
  model.Materials.push_back(material);
  for (int strip = 0; strip < kStrips; ++strip) {
    tarkel::TGeoset sheet;
    tarkel::TFace triangles;
    for (int r = 0; r < kRows; ++r) {
      if (r % kStrips != strip) continue;
      const auto row = static_cast<int32_t>(sheet.Vertices.size());
      for (int c = 0; c < kColumns; ++c) {
        const float x = -200 + 400.0f * static_cast<float>(c) / (kColumns - 1);
        const float y = -150 + 300.0f * static_cast<float>(r) / (kRows - 1);
        sheet.Vertices.push_back({x, y, 20 * std::sin(x / 25) * std::cos(y / 30)});
        sheet.Vertices.push_back({x, y + 300.0f / (kRows - 1), 20 * std::sin(x / 25)});
        sheet.TVertices.push_back({static_cast<float>(c) / kColumns, 0});
        sheet.TVertices.push_back({static_cast<float>(c) / kColumns, 1});
      }
      for (int c = 0; c + 1 < kColumns; ++c) {
        const int32_t v = row + 2 * c;
        triangles.insert(triangles.end(), {v, v + 2, v + 1, v + 2, v + 3, v + 1});
      }
    }
    sheet.Faces.push_back(std::move(triangles));
    model.Geosets.push_back(std::move(sheet));
  }
  return model;
}

std::size_t TriangleCount(const Model& model) {
  std::size_t count = 0;
  for (const tarkel::TGeoset& geoset : model.Geosets) {
    for (const tarkel::TFace& face : geoset.Faces) count += face.size() / 3;
  }
  return count;
}

tarkel::ViewMatrices DragMatrices(const tarkel::ViewCamera& camera) {
  return tarkel::CameraMatrices(camera, static_cast<float>(kWorkAreaWidth) / kWorkAreaHeight,
                                tarkel::kDragDepthScale);
}

void TurnOneDegree(tarkel::ViewCamera& camera) {
  camera.RotationZ = camera.RotationZ >= 359 ? 0 : camera.RotationZ + 1;
  camera.RotationX = 240;  // looking at the sheet from the side, so the order changes
}

// The sheet with a 64 × 64 texture uploaded for its blended material.
struct TexturedSheet {
  TexturedSheet() {
    tarkel::RgbaImage image{64, 64, std::vector<uint8_t>(64 * 64 * 4, 160)};
    cache.Materials.resize(1);
    tarkel::UploadMaterialTexture(cache.Materials[0], image);
    cache.Materials[0].RenderMode = tarkel::kRenderBlended;
  }
  ~TexturedSheet() { tarkel::Release(cache); }
  Model model = BlendedSheet();
  tarkel::FilledViewBuffers buffers;
  tarkel::SceneCache cache;
};

// The textured view compiled as the work area does it.
void Compile(TexturedSheet& sheet, const tarkel::ViewCamera& camera, bool recomputeNormals) {
  tarkel::CompileTexturedView(sheet.model, 1, {}, {}, DragMatrices(camera), recomputeNormals,
                              sheet.buffers, sheet.cache);
}

void BM_EnterTexturedView_50kBlendedTriangles(benchmark::State& state) {
  tarkel::bench::GlContext gl(kWorkAreaWidth, kWorkAreaHeight);
  if (!gl.ok) {
    state.SkipWithError("no GL context");
    return;
  }
  TexturedSheet sheet;
  tarkel::ViewCamera camera;
  TurnOneDegree(camera);
  for (auto _ : state) {
    Compile(sheet, camera, true);
    tarkel::LoadMatrices(DragMatrices(camera));
    tarkel::CallSceneList(sheet.cache);
    glFinish();
  }
  state.counters["triangles"] = static_cast<double>(TriangleCount(sheet.model));
}
BENCHMARK(BM_EnterTexturedView_50kBlendedTriangles)->Unit(benchmark::kMillisecond)->UseRealTime();

// One pointer move of the rotate tool: re-key, sort, recompile, draw.
void BM_RotateStep_50kBlendedTriangles(benchmark::State& state) {
  tarkel::bench::GlContext gl(kWorkAreaWidth, kWorkAreaHeight);
  if (!gl.ok) {
    state.SkipWithError("no GL context");
    return;
  }
  TexturedSheet sheet;
  tarkel::ViewCamera camera;
  TurnOneDegree(camera);
  Compile(sheet, camera, true);
  for (auto _ : state) {
    TurnOneDegree(camera);
    Compile(sheet, camera, false);
    tarkel::LoadMatrices(DragMatrices(camera));
    tarkel::CallSceneList(sheet.cache);
    glFinish();
  }
  state.counters["triangles"] = static_cast<double>(sheet.buffers.Lists.BlendTriangles.size());
}
BENCHMARK(BM_RotateStep_50kBlendedTriangles)->Unit(benchmark::kMillisecond)->UseRealTime();

// The step without drawing: re-key, sort and recompile the list.
void BM_RotateStepCompileOnly_50kBlendedTriangles(benchmark::State& state) {
  tarkel::bench::GlContext gl(kWorkAreaWidth, kWorkAreaHeight);
  if (!gl.ok) {
    state.SkipWithError("no GL context");
    return;
  }
  TexturedSheet sheet;
  tarkel::ViewCamera camera;
  for (auto _ : state) {
    TurnOneDegree(camera);
    Compile(sheet, camera, false);
    glFinish();
  }
}
BENCHMARK(BM_RotateStepCompileOnly_50kBlendedTriangles)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Drawing the compiled list once more, as every shift or zoom step does.
void BM_DrawCompiledList_50kBlendedTriangles(benchmark::State& state) {
  tarkel::bench::GlContext gl(kWorkAreaWidth, kWorkAreaHeight);
  if (!gl.ok) {
    state.SkipWithError("no GL context");
    return;
  }
  TexturedSheet sheet;
  tarkel::ViewCamera camera;
  TurnOneDegree(camera);
  Compile(sheet, camera, true);
  tarkel::LoadMatrices(DragMatrices(camera));
  for (auto _ : state) {
    tarkel::CallSceneList(sheet.cache);
    glFinish();
  }
}
BENCHMARK(BM_DrawCompiledList_50kBlendedTriangles)->Unit(benchmark::kMillisecond)->UseRealTime();

// The CPU half of the rotate step: new keys and the sort.
void BM_RotateStepKeysAndSort_50kBlendedTriangles(benchmark::State& state) {
  const Model model = BlendedSheet();
  const std::vector<tarkel::MaterialTexture> materials{{0, tarkel::kRenderBlended}};
  tarkel::TransparencyLists lists;
  tarkel::ViewCamera camera;
  for (auto _ : state) {
    TurnOneDegree(camera);
    tarkel::BuildTransparencyLists(model, materials, DragMatrices(camera), lists);
    tarkel::SortTriangles(lists.BlendTriangles);
    benchmark::DoNotOptimize(lists.BlendTriangles.data());
  }
  state.counters["triangles"] = static_cast<double>(lists.BlendTriangles.size());
}
BENCHMARK(BM_RotateStepKeysAndSort_50kBlendedTriangles)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return tarkel::bench::RunWithDisplay(argc, argv);
}
