// MDX reading of generated models, measured on data already in memory:
// - a set of typical models (a few geosets, a skeleton with short tracks,
//   materials, emitters), aggregate target 2 GB/s or more;
// - a track-heavy model, 50 nodes with translation, rotation and scaling of
//   2,000 keys each, target 1 GB/s or more, and a peak of heap memory while
//   reading it of at most 3 times the file's size (the counter
//   "peak/file", the file's own bytes included).
//
// Heap use is counted by replacing the global allocation functions, which
// is why these benchmarks live in a program of their own.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>

#include "formats/mdx/mdx_reader.h"
#include "formats/mdx/mdx_writer.h"
#include "grid_geoset.h"

namespace {

std::atomic<std::size_t> gLive{0};
std::atomic<std::size_t> gPeak{0};

void* Allocate(std::size_t size) {
  void* block = std::malloc(size == 0 ? 1 : size);
  if (!block) throw std::bad_alloc();
  const std::size_t live = gLive += malloc_usable_size(block);
  std::size_t peak = gPeak.load();
  while (live > peak && !gPeak.compare_exchange_weak(peak, live)) {
  }
  return block;
}

void Release(void* block) noexcept {
  if (!block) return;
  gLive -= malloc_usable_size(block);
  std::free(block);
}

}  // namespace

void* operator new(std::size_t size) {
  return Allocate(size);
}
void* operator new[](std::size_t size) {
  return Allocate(size);
}
void operator delete(void* block) noexcept {
  Release(block);
}
void operator delete[](void* block) noexcept {
  Release(block);
}
void operator delete(void* block, std::size_t) noexcept {
  Release(block);
}
void operator delete[](void* block, std::size_t) noexcept {
  Release(block);
}

namespace tarkel {
namespace {

const bool kAllocatorKeepsMemory = [] {
  mallopt(M_MMAP_THRESHOLD, 1 << 30);
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
  return true;
}();

// A track of `keys` keys over 0 … 100 * keys, values swinging with `phase`.
int32_t AddTrack(Model& model, int32_t interpType, int32_t components, int keys, float phase) {
  TController track(interpType, components);
  for (int k = 0; k < keys; ++k) {
    const float angle = phase + 0.1f * static_cast<float>(k);
    TControllerKey key;
    key.Frame = 100 * k;
    key.Value = {std::sin(angle), std::cos(angle), 0.5f * std::sin(angle), 0};
    if (components == 4) key.Value = {0, std::sin(angle / 2), 0, std::cos(angle / 2)};
    key.InTan = key.Value;
    key.OutTan = key.Value;
    track.AppendKey(key);
  }
  model.Controllers.push_back(std::move(track));
  return static_cast<int32_t>(model.Controllers.size() - 1);
}

// `nodes` bones in a chain, each with translation, rotation and scaling.
void AddSkeleton(Model& model, int nodes, int keys, int32_t interpType) {
  for (int b = 0; b < nodes; ++b) {
    TBone& bone = model.Bones.emplace_back();
    bone.Node.Name = "Bone" + std::to_string(b);
    bone.Node.ObjectId = b;
    bone.Node.Parent = b - 1;
    const float phase = static_cast<float>(b);
    bone.Node.TranslationTrack = AddTrack(model, interpType, 3, keys, phase);
    bone.Node.RotationTrack = AddTrack(model, interpType, 4, keys, phase + 1);
    bone.Node.ScalingTrack = AddTrack(model, interpType, 3, keys, phase + 2);
    model.PivotPoints.push_back({0, 0, phase});
  }
}

std::string TrackHeavyFile() {
  Model model;
  model.ModelName = "TrackHeavy";
  model.Geosets.push_back(bench::Grid(2, 0));
  AddSkeleton(model, 50, 2000, kLinear);
  return MdxBytes(model);
}

// Twelve models of the sizes units and doodads have: 2 to 4 geosets of a few
// hundred to a few thousand vertices, 20 to 40 bones with tracks of 10 to 60
// keys (some Hermite), a material per geoset.
std::vector<std::string> TypicalFiles() {
  std::vector<std::string> files;
  for (int m = 0; m < 12; ++m) {
    Model model;
    model.ModelName = "Typical" + std::to_string(m);
    const int geosets = 2 + m % 3;
    for (int g = 0; g < geosets; ++g) {
      model.Geosets.push_back(bench::Grid(20 + 12 * ((m + g) % 4), static_cast<float>(g)));
      model.Geosets.back().MaterialID = g;
      TMaterial& material = model.Materials.emplace_back();
      material.Layers.push_back({});
      material.Layers.back().FilterMode = kFilterBlend;
      material.Layers.back().TextureID = 0;
    }
    model.Textures.push_back({"Textures\\Unit.blp"});
    AddSkeleton(model, 20 + 2 * m, 10 + 5 * m, m % 4 == 0 ? kHermite : kLinear);
    TSequence& stand = model.Sequences.emplace_back();
    stand.Name = "Stand";
    stand.IntervalEnd = 1000;
    files.push_back(MdxBytes(model));
  }
  return files;
}

void BM_ReadTypicalModels(benchmark::State& state) {
  static const std::vector<std::string> files = TypicalFiles();
  std::size_t total = 0;
  for (const auto& file : files) total += file.size();
  for (auto _ : state) {
    for (const auto& file : files) {
      auto loaded = ReadMdxBytes(file, "typical.mdx");
      benchmark::DoNotOptimize(loaded);
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * total));
  state.counters["files"] = static_cast<double>(files.size());
  state.counters["bytes"] = static_cast<double>(total);
}

void BM_ReadTrackHeavyModel(benchmark::State& state) {
  static const std::string file = TrackHeavyFile();
  double peakRatio = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // Opening a file holds its bytes too: a copy stands in for them.
    const std::size_t before = gLive.load();
    gPeak = before;
    const std::string bytes = file;
    state.ResumeTiming();
    auto loaded = ReadMdxBytes(bytes, "tracks.mdx");
    benchmark::DoNotOptimize(loaded);
    state.PauseTiming();
    peakRatio = std::max(
        peakRatio, static_cast<double>(gPeak.load() - before) / static_cast<double>(file.size()));
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * file.size()));
  state.counters["bytes"] = static_cast<double>(file.size());
  state.counters["peak/file"] = peakRatio;
}

BENCHMARK(BM_ReadTypicalModels)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadTrackHeavyModel)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tarkel
