// The textured view's speed on a model of 50,000 blended triangles: entering
// the view (normals, transparency lists, sort, compile) and one step of the
// rotate tool (re-key, sort, recompile, draw), with GL on an offscreen
// surface; and the same step's re-key and sort alone, which need no GL.
// Then one frame of animation playback on a skinned model of 100,000
// vertices and 200 bones: pose it into the buffer beside it and draw the
// textured or the wireframe picture of the posed positions directly, as the
// work area draws a frame painted once.
//
// Needs a display for GL; without one the program runs itself again under
// xvfb-run.

#include <algorithm>
#include <cmath>
#include <vector>

#include "anim/pose_model.h"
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

// --- animation playback ---

constexpr int kChains = 20;
constexpr int kChainDepth = 10;  // 200 bones
constexpr int kSheetColumns = 250;
constexpr int kSheetRows = 400;  // 100,000 vertices
constexpr int kSheetStrips = 10;
constexpr int32_t kPlaybackFrames = 6000;

int32_t BoneOf(int chain, int depth) {
  return std::min(chain, kChains - 1) * kChainDepth + std::min(depth, kChainDepth - 1);
}

// A track of 30 keys across the playback frames, swinging with `phase`.
int32_t AddSwingTrack(Model& model, int32_t interpType, int32_t components, float phase) {
  tarkel::TController track(interpType, components);
  for (int k = 0; k < 30; ++k) {
    const float swing = 0.3f * std::sin(phase + 0.5f * static_cast<float>(k));
    tarkel::TControllerKey key;
    key.Frame = k * (kPlaybackFrames / 30);
    if (components == 4) {
      key.Value = {0, std::sin(swing / 2), 0, std::cos(swing / 2)};
    } else {
      key.Value = {10 * swing, 0, 5 * swing, 0};
    }
    key.InTan = key.Value;
    key.OutTan = key.Value;
    track.AppendKey(key);
  }
  model.Controllers.push_back(track);
  return static_cast<int32_t>(model.Controllers.size() - 1);
}

// A wavy sheet in ten strip geosets of 10,000 vertices, alternately of an
// opaque and a blended material, skinned to 20 bone chains running along
// it, 10 deep, each bone turned and moved by its own tracks. A vertex
// follows the four bones around it, as skinned models commonly do. The
// vertices lie about 1.5 units apart, as densely as in a detailed model at
// game scale, so the textured view's smoothing merges every neighbour.
Model SkinnedSheet() {
  Model model;
  // The benchmark composes the first opaque and the second blended.
  model.Materials.resize(2);
  for (tarkel::TMaterial& material : model.Materials) material.Layers.push_back(tarkel::TLayer{});
  const auto columnX = [](int c) {
    return -200 + 400.0f * static_cast<float>(c) / (kSheetColumns - 1);
  };
  const auto rowY = [](int r) { return -300 + 600.0f * static_cast<float>(r) / (kSheetRows - 1); };
  for (int chain = 0; chain < kChains; ++chain) {
    for (int depth = 0; depth < kChainDepth; ++depth) {
      const int32_t bone = BoneOf(chain, depth);
      tarkel::TBone record;
      record.Node.ObjectId = bone;
      record.Node.Parent = depth == 0 ? -1 : bone - 1;
      record.Node.RotationTrack = AddSwingTrack(model, tarkel::kLinear, 4, 0.1f * bone);
      record.Node.TranslationTrack = AddSwingTrack(model, tarkel::kHermite, 3, 0.2f * bone);
      model.Bones.push_back(record);
      model.PivotPoints.push_back(
          {columnX(chain * kSheetColumns / kChains), rowY(depth * kSheetRows / kChainDepth), 0});
    }
  }
  const int stripRows = kSheetRows / kSheetStrips;
  for (int strip = 0; strip < kSheetStrips; ++strip) {
    tarkel::TGeoset sheet;
    sheet.MaterialID = strip % 2;
    for (int chain = 0; chain < kChains; ++chain) {
      for (int depth = 0; depth < kChainDepth; ++depth) {
        sheet.Groups.push_back({BoneOf(chain, depth), BoneOf(chain + 1, depth),
                                BoneOf(chain, depth + 1), BoneOf(chain + 1, depth + 1)});
      }
    }
    for (int r = strip * stripRows; r < (strip + 1) * stripRows; ++r) {
      for (int c = 0; c < kSheetColumns; ++c) {
        const float x = columnX(c);
        const float y = rowY(r);
        sheet.Vertices.push_back({x, y, 20 * std::sin(x / 25) * std::cos(y / 30)});
        sheet.TVertices.push_back(
            {static_cast<float>(c) / kSheetColumns, static_cast<float>(r) / kSheetRows});
        sheet.VertexGroup.push_back(
            BoneOf(c * kChains / kSheetColumns, r * kChainDepth / kSheetRows));
      }
    }
    tarkel::TFace triangles;
    for (int r = 0; r + 1 < stripRows; ++r) {
      for (int c = 0; c + 1 < kSheetColumns; ++c) {
        const int32_t v = r * kSheetColumns + c;
        triangles.insert(triangles.end(), {v, v + 1, v + kSheetColumns, v + 1,
                                           v + kSheetColumns + 1, v + kSheetColumns});
      }
    }
    sheet.Faces.push_back(std::move(triangles));
    model.Geosets.push_back(std::move(sheet));
  }
  return model;
}

// One frame as the work area shows it during playback: the editor poses
// the model at the next frame, and the revision that moves with it makes
// the view draw its picture from the posed positions directly, without a
// list, since the frame is painted once.
void BM_PlaybackFrame_100kVertices200Bones(benchmark::State& state, tarkel::ViewMode mode) {
  tarkel::bench::GlContext gl(kWorkAreaWidth, kWorkAreaHeight);
  if (!gl.ok) {
    state.SkipWithError("no GL context");
    return;
  }
  Model model = SkinnedSheet();
  tarkel::SceneCache cache;
  cache.DrawDirectly = true;
  const tarkel::RgbaImage image{64, 64, std::vector<uint8_t>(64 * 64 * 4, 160)};
  cache.Materials.resize(2);
  for (std::size_t m = 0; m < 2; ++m) tarkel::UploadMaterialTexture(cache.Materials[m], image);
  cache.Materials[0].RenderMode = tarkel::kRenderOpaque;
  cache.Materials[1].RenderMode = tarkel::kRenderBlended;
  tarkel::FilledViewBuffers buffers;
  tarkel::PosedVertices posed;
  tarkel::ViewOptions view;
  view.Mode = mode;
  view.ShowOtherGeosets = true;  // the wireframe of every geoset, not the current one only
  tarkel::ViewCamera camera;
  camera.RotationX = 240;
  const tarkel::ViewMatrices matrices = tarkel::CameraMatrices(
      camera, static_cast<float>(kWorkAreaWidth) / kWorkAreaHeight, tarkel::kViewDepthScale);
  int32_t frame = 0;
  for (auto _ : state) {
    tarkel::PoseModel(model, frame, tarkel::kWholeTimeline, posed);
    tarkel::LoadMatrices(matrices);
    if (mode == tarkel::ViewMode::Textured) {
      tarkel::CompileTexturedView(model, 1, view, {}, matrices, false, buffers, cache, posed);
    } else {
      tarkel::RedrawScene(model, 1, view, {}, cache, posed);
    }
    glFinish();
    frame = (frame + 33) % kPlaybackFrames;
  }
  tarkel::Release(cache);
  state.counters["vertices"] = kSheetColumns * kSheetRows;
  state.counters["triangles"] = static_cast<double>(TriangleCount(model));
  state.counters["bones"] = static_cast<double>(model.Bones.size());
}
BENCHMARK_CAPTURE(BM_PlaybackFrame_100kVertices200Bones, textured, tarkel::ViewMode::Textured)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_PlaybackFrame_100kVertices200Bones, wireframe, tarkel::ViewMode::Wireframe)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  return tarkel::bench::RunWithDisplay(argc, argv);
}
