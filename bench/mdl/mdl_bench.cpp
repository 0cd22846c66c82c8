// MDL reading and writing throughput (MB/s of text) on the largest corpus
// model and on a generated model of 1,000,000 vertices, and the cost of
// smoothing the normals of 100,000 vertices.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "formats/mdl/mdl_reader.h"
#include "formats/mdl/mdl_writer.h"
#include "model/file_io.h"
#include "model/normals.h"

namespace tarkel {
namespace {

// The largest MDL of the corpus that reads, as text; empty when there is none.
const std::string& LargestCorpusText() {
  static const std::string text = [] {
    std::string best;
    const std::filesystem::path dir = std::filesystem::path(TARKEL_CORPUS_DIR) / "mdl";
    if (!std::filesystem::is_directory(dir)) return best;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
      auto bytes = ReadWholeFile(entry.path().string());
      if (!bytes || bytes->size() <= best.size()) continue;
      if (ReadMdlText(*bytes, entry.path().string())) best = std::move(*bytes);
    }
    return best;
  }();
  return text;
}

// A skinned mesh of `vertexCount` vertices: a wavy grid with texture
// coordinates, two triangles per grid cell, four bones with animated tracks.
Model GeneratedModel(int vertexCount) {
  std::mt19937 random(5);
  std::uniform_real_distribution<float> noise(-0.5f, 0.5f);
  const int side = static_cast<int>(std::sqrt(static_cast<double>(vertexCount)));
  Model model;
  model.ModelName = "Generated";
  model.Textures = {{"Textures\\Generated.blp", 0, false, false}};
  model.Materials.resize(1);
  model.Materials[0].Layers.resize(1);
  model.Materials[0].Layers[0].TextureID = 0;
  TGeoset& geoset = model.Geosets.emplace_back();
  for (int i = 0; i < vertexCount; ++i) {
    const float x = static_cast<float>(i % side) * 3.1f + noise(random);
    const float y = static_cast<float>(i / side) * 2.7f + noise(random);
    geoset.Vertices.push_back({x, y, 20 * std::sin(x * 0.05f) * std::cos(y * 0.04f)});
    geoset.Normals.push_back({noise(random), noise(random), 0.8f});
    geoset.TVertices.push_back({x / 1000, y / 1000});
    geoset.VertexGroup.push_back(i % 4);
  }
  TFace& triangles = geoset.Faces.emplace_back();
  for (int row = 0; row + 1 < vertexCount / side; ++row) {
    for (int column = 0; column + 1 < side; ++column) {
      const int corner = row * side + column;
      triangles.insert(triangles.end(), {corner, corner + 1, corner + side, corner + 1,
                                         corner + side + 1, corner + side});
    }
  }
  geoset.Groups = {{0}, {1}, {0, 1}, {2, 3}};
  for (int b = 0; b < 4; ++b) {
    TBone& bone = model.Bones.emplace_back();
    bone.Node.Name = "Bone" + std::to_string(b);
    bone.Node.ObjectId = b;
    bone.Node.Parent = b - 1;
    TController& track = model.Controllers.emplace_back(kHermite, 4);
    for (int k = 0; k < 200; ++k) {
      track.AppendKey({k * 33, {noise(random), noise(random), noise(random), 0.9f}, {}, {}});
    }
    bone.Node.RotationTrack = static_cast<int32_t>(model.Controllers.size() - 1);
    model.PivotPoints.push_back({0, 0, static_cast<float>(b) * 10});
  }
  return model;
}

const Model& GeneratedMillion() {
  static const Model model = GeneratedModel(1000000);
  return model;
}

void SetThroughput(benchmark::State& state, std::size_t bytes) {
  state.counters["MB/s"] = benchmark::Counter(static_cast<double>(bytes) / 1e6,
                                              benchmark::Counter::kIsIterationInvariantRate);
  state.counters["MB"] = static_cast<double>(bytes) / 1e6;
}

void ReadText(benchmark::State& state, const std::string& text) {
  if (text.empty()) {
    state.SkipWithError("no corpus MDL");
    return;
  }
  for (auto _ : state) {
    auto loaded = ReadMdlText(text, "bench.mdl");
    if (!loaded) state.SkipWithError(Describe(loaded.error()).c_str());
    benchmark::DoNotOptimize(loaded);
  }
  SetThroughput(state, text.size());
}

void WriteText(benchmark::State& state, const Model& model) {
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string text = MdlText(model);
    bytes = text.size();
    benchmark::DoNotOptimize(text.data());
  }
  SetThroughput(state, bytes);
}

void BM_ReadMdl_LargestCorpus(benchmark::State& state) {
  ReadText(state, LargestCorpusText());
}

void BM_WriteMdl_LargestCorpus(benchmark::State& state) {
  const std::string& text = LargestCorpusText();
  if (text.empty()) {
    state.SkipWithError("no corpus MDL");
    return;
  }
  WriteText(state, ReadMdlText(text, "bench.mdl")->Value);
}

void BM_ReadMdl_MillionVertices(benchmark::State& state) {
  static const std::string text = MdlText(GeneratedMillion());
  ReadText(state, text);
}

void BM_WriteMdl_MillionVertices(benchmark::State& state) {
  WriteText(state, GeneratedMillion());
}

// 100,000 vertices of a mesh with seams: a wavy surface sampled about a unit
// apart, every fifth vertex duplicated as a seam copy.
void BM_SmoothNormals_100k(benchmark::State& state) {
  std::mt19937 random(9);
  std::uniform_real_distribution<float> noise(-0.3f, 0.3f);
  std::vector<Vec3> vertices;
  while (vertices.size() < 100000) {
    const auto i = static_cast<float>(vertices.size());
    const float x = std::fmod(i, 300.0f) + noise(random);
    const float y = std::floor(i / 300.0f) + noise(random);
    vertices.push_back({x, y, 3 * std::sin(x * 0.1f) + noise(random)});
    if (vertices.size() % 5 == 0) vertices.push_back(vertices.back());
  }
  vertices.resize(100000);
  std::vector<Vec3> normals(vertices.size(), Vec3{0, 0, 1});
  for (auto _ : state) {
    state.PauseTiming();
    std::fill(normals.begin(), normals.end(), Vec3{0.1f, 0.2f, 1});
    state.ResumeTiming();
    SmoothNormals(vertices, normals);
    benchmark::DoNotOptimize(normals.data());
  }
  state.counters["vertices"] = static_cast<double>(vertices.size());
}

BENCHMARK(BM_ReadMdl_LargestCorpus)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteMdl_LargestCorpus)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadMdl_MillionVertices)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteMdl_MillionVertices)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SmoothNormals_100k)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tarkel
