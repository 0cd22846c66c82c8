// MDX read and write throughput: the largest corpus file, and a generated
// model of 1,000,000 vertices (16 geosets, since MDX indexes at most 65,536
// vertices per geoset). Targets: reading at 2 GB/s or more, writing at 1 GB/s
// or more.
//
// The allocator is told to keep memory it gets back, as it does in an editor
// that has opened a model before: otherwise every iteration of the big model
// measures the kernel handing out fresh zeroed pages (tens of megabytes of
// them), which on a virtual machine costs more than the parsing.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <filesystem>

#include "formats/mdx/mdx_reader.h"
#include "formats/mdx/mdx_writer.h"
#include "grid_geoset.h"
#include "model/file_io.h"

namespace tarkel {
namespace {

// The biggest file of the corpus MDX folder that reads; empty when there is none.
const std::string& LargestCorpusFile() {
  static const std::string bytes = [] {
    std::string largest;
    std::error_code error;
    const auto folder = std::filesystem::path(TARKEL_CORPUS_DIR) / "mdx";
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
      auto bytes = ReadWholeFile(entry.path().string());
      if (bytes && bytes->size() > largest.size() && ReadMdxBytes(*bytes, "probe.mdx")) {
        largest = std::move(*bytes);
      }
    }
    return largest;
  }();
  return bytes;
}

const bool kAllocatorKeepsMemory = [] {
  mallopt(M_MMAP_THRESHOLD, 1 << 30);
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
  return true;
}();

const Model& MillionVertexModel() {
  static const Model model = [] {
    Model built;
    built.ModelName = "Million";
    for (int i = 0; i < 16; ++i) built.Geosets.push_back(bench::Grid(250, static_cast<float>(i)));
    built.Bones.push_back({});
    built.PivotPoints.push_back({});
    return built;
  }();
  return model;
}

void ReadBytes(benchmark::State& state, const std::string& bytes) {
  if (bytes.empty()) return state.SkipWithError("no corpus MDX file");
  for (auto _ : state) {
    auto loaded = ReadMdxBytes(bytes, "bench.mdx");
    benchmark::DoNotOptimize(loaded);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

void WriteModel(benchmark::State& state, const Model& model) {
  std::size_t size = 0;
  for (auto _ : state) {
    std::string bytes = MdxBytes(model);
    size = bytes.size();
    benchmark::DoNotOptimize(bytes);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
}

void BM_ReadLargestCorpusMdx(benchmark::State& state) {
  ReadBytes(state, LargestCorpusFile());
}

void BM_WriteLargestCorpusMdx(benchmark::State& state) {
  const std::string& bytes = LargestCorpusFile();
  if (bytes.empty()) return state.SkipWithError("no corpus MDX file");
  WriteModel(state, ReadMdxBytes(bytes, "bench.mdx")->Value);
}

void BM_ReadMillionVertexMdx(benchmark::State& state) {
  static const std::string bytes = MdxBytes(MillionVertexModel());
  ReadBytes(state, bytes);
}

void BM_WriteMillionVertexMdx(benchmark::State& state) {
  WriteModel(state, MillionVertexModel());
}

BENCHMARK(BM_ReadLargestCorpusMdx)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WriteLargestCorpusMdx)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadMillionVertexMdx)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteMillionVertexMdx)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tarkel
