// Posing cost per displayed frame on a large generated model, and the cost of
// sampling one long track.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>

#include "anim/pose_model.h"
#include "anim/track_evaluation.h"

namespace tarkel {
namespace {

constexpr int32_t kFrames = 6000;

int32_t AddAnimatedTrack(Model& model, int32_t interpType, int32_t components, int32_t keyCount,
                         float phase) {
  TController track(interpType, components);
  for (int32_t k = 0; k < keyCount; ++k) {
    const float angle = phase + 0.3f * static_cast<float>(k);
    TControllerKey key;
    key.Frame = k * (kFrames / keyCount);
    if (components == 4) {
      key.Value = {0, std::sin(angle / 2) * 0.6f, std::sin(angle / 2) * 0.8f, std::cos(angle / 2)};
    } else {
      key.Value = {std::sin(angle), std::cos(angle), 0.5f * std::sin(2 * angle), 0};
    }
    key.InTan = key.Value;
    key.OutTan = key.Value;
    track.AppendKey(key);
  }
  model.Controllers.push_back(track);
  return static_cast<int32_t>(model.Controllers.size() - 1);
}

// `boneCount` bones in chains 50 deep, stored children first; every bone
// translated, rotated and scaled by 60-key tracks. Geosets of 10,000 vertices
// whose matrix groups each name 4 bones.
Model GeneratedModel(int32_t boneCount, int32_t vertexCount) {
  Model model;
  for (int32_t i = 0; i < boneCount; ++i) {
    const int32_t depthIndex = i % 50;
    TBone bone;
    bone.Node.ObjectId = i;
    // Stored children first: bone i hangs below bone i + 1 within its chain.
    bone.Node.Parent = depthIndex == 49 || i + 1 >= boneCount ? -1 : i + 1;
    bone.Node.TranslationTrack = AddAnimatedTrack(model, kHermite, 3, 60, 0.1f * i);
    bone.Node.RotationTrack = AddAnimatedTrack(model, kLinear, 4, 60, 0.2f * i);
    bone.Node.ScalingTrack = AddAnimatedTrack(model, kBezier, 3, 60, 0.3f * i);
    model.Bones.push_back(bone);
    model.PivotPoints.push_back({static_cast<float>(depthIndex), 0, 0});
  }
  constexpr int32_t kPerGeoset = 10000;
  for (int32_t first = 0; first < vertexCount; first += kPerGeoset) {
    TGeoset geoset;
    for (int32_t g = 0; g < 500; ++g) {
      const int32_t bone = (g * 7) % (boneCount - 3);
      geoset.Groups.push_back({bone, bone + 1, bone + 2, bone + 3});
    }
    for (int32_t v = 0; v < kPerGeoset && first + v < vertexCount; ++v) {
      geoset.Vertices.push_back({static_cast<float>(v % 97), static_cast<float>(v % 89), 1});
      geoset.VertexGroup.push_back(v % 500);
    }
    model.Geosets.push_back(geoset);
  }
  return model;
}

void BM_PoseModel(benchmark::State& state) {
  Model model = GeneratedModel(200, static_cast<int32_t>(state.range(0)));
  PosedVertices posed;
  int32_t frame = 0;
  for (auto _ : state) {
    PoseModel(model, frame, kWholeTimeline, posed);
    benchmark::DoNotOptimize(posed[0].data());
    frame = (frame + 33) % kFrames;
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PoseModel)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_EvaluateTrack(benchmark::State& state) {
  Model model;
  const int32_t interpType = static_cast<int32_t>(state.range(0));
  const int32_t components = static_cast<int32_t>(state.range(1));
  const int32_t track = AddAnimatedTrack(model, interpType, components, 1000, 0);
  const TrackKind kind = components == 4 ? TrackKind::kRotation : TrackKind::kTranslation;
  int32_t frame = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(EvaluateTrack(model, track, frame, kind, kWholeTimeline));
    frame = (frame + 997) % kFrames;
  }
}
BENCHMARK(BM_EvaluateTrack)
    ->ArgNames({"interp", "components"})
    ->Args({kLinear, 3})
    ->Args({kHermite, 3})
    ->Args({kLinear, 4})
    ->Args({kHermite, 4});

}  // namespace
}  // namespace tarkel
