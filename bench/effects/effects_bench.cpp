// The cost of one displayed frame of a busy effects model: 20 particle
// emitters keeping 1,000 particles alive each (heads and tails, one of them
// sorted far to near), stepped on by a frame of 60 Hz playback, then turned
// into vertex arrays.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>

#include "effects/effects_geometry.h"
#include "effects/effects_simulation.h"

namespace tarkel {
namespace {

constexpr AnimationInterval kSequence{0, 100000000};
constexpr int32_t kEmitters = 20;

Model BusyModel() {
  Model model;
  for (int32_t i = 0; i < kEmitters; ++i) {
    TParticleEmitter2 e;
    e.EmissionRate = 1000;
    e.LifeSpan = 1;
    e.Speed = 200;
    e.Variation = 0.3f;
    e.Latitude = 40;
    e.Gravity = 150;
    e.Width = 30;
    e.Length = 30;
    e.Rows = 4;
    e.Columns = 4;
    e.Time = 0.4f;
    e.HeadOrTail = i % 4 == 0 ? 2 : 0;
    e.TailLength = 0.1f;
    e.SegmentColor = {Vec3{1, 0.5f, 0}, Vec3{0, 1, 0.5f}, Vec3{0.5f, 0, 1}};
    e.SegmentAlpha = {0, 255, 0};
    e.ParticleScaling = {5, 20, 40};
    e.LifeSpanUVAnim = {0, 7, 1};
    e.DecayUVAnim = {8, 15, 1};
    e.TailUVAnim = {0, 15, 2};
    e.TailDecayUVAnim = {15, 15, 1};
    e.TextureID = i % 3;
    e.SortPrimsFarZ = i == 0;
    e.ModelSpace = i % 5 == 1;
    model.ParticleEmitters2.push_back(e);
  }
  return model;
}

void PlaceCircling(int32_t frame, EmitterPlacements& placements) {
  for (std::size_t i = 0; i < placements.Particles2.size(); ++i) {
    const float angle = static_cast<float>(frame) * 0.001f + static_cast<float>(i);
    placements.Particles2[i].Pivot = {100 * std::cos(angle), 100 * std::sin(angle), 50};
  }
}

const ViewBasis kView{{0.8f, 0.6f, 0}, {0, 0, 1}, {-0.6f, 0.8f, 0}};

// Frame k of 60 Hz playback.
int32_t PlaybackFrame(int64_t k) {
  return static_cast<int32_t>(k * 1000 / 60);
}

void BM_StepOneFrame(benchmark::State& state) {
  const Model model = BusyModel();
  EffectsSimulation simulation;
  int64_t k = 120;
  simulation.SimulateTo(model, kSequence, PlaybackFrame(k), PlaceCircling);
  for (auto _ : state) {
    simulation.SimulateTo(model, kSequence, PlaybackFrame(++k), PlaceCircling);
    benchmark::DoNotOptimize(simulation.Step());
  }
}
BENCHMARK(BM_StepOneFrame)->Unit(benchmark::kMicrosecond);

void BM_StepAndBuildOneFrame(benchmark::State& state) {
  const Model model = BusyModel();
  EffectsSimulation simulation;
  EffectsGeometry geometry;
  int64_t k = 120;
  simulation.SimulateTo(model, kSequence, PlaybackFrame(k), PlaceCircling);
  geometry.Build(model, simulation, kView);
  std::size_t vertices = 0;
  for (auto _ : state) {
    simulation.SimulateTo(model, kSequence, PlaybackFrame(++k), PlaceCircling);
    geometry.Build(model, simulation, kView);
    benchmark::DoNotOptimize(geometry.Particles().data());
  }
  for (const ParticleBatch& batch : geometry.Particles()) vertices += batch.Vertices.Count();
  state.counters["vertices"] = static_cast<double>(vertices);
}
BENCHMARK(BM_StepAndBuildOneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tarkel
