// Texture decoding speed on the largest corpus textures, and the BLP2 → BLP1
// conversion of a 1024 × 1024 DXT texture (target: under 200 ms).

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "model/byte_reader.h"
#include "textures/blp1_decoder.h"
#include "textures/blp1_encoder.h"
#include "textures/blp2_decoder.h"

namespace tarkel {
namespace {

std::string CorpusFile(const char* name) {
  std::ifstream in(std::string(TARKEL_CORPUS_DIR) + "/blp1/" + name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void DecodeCorpusBlp1(benchmark::State& state, const char* name) {
  const std::string bytes = CorpusFile(name);
  if (bytes.empty()) {
    state.SkipWithError("corpus file missing");
    return;
  }
  for (auto _ : state) {
    auto image = DecodeBlp1(bytes, name);
    if (!image) state.SkipWithError("decoding failed");
    benchmark::DoNotOptimize(image);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

// A 1024 × 1024 BLP2 of DXT1 blocks with colours and indices that vary from
// block to block, like a real texture's.
std::string Dxt1Blp2(int32_t side) {
  ByteWriter out;
  out.Raw("BLP2");
  out.I32(1);
  out.U8(2);
  out.U8(0);
  out.U8(0);
  out.U8(1);
  out.I32(side);
  out.I32(side);
  out.U32(1172);
  for (int i = 1; i < 32; ++i) out.U32(0);
  out.Raw(std::string(1024, '\0'));
  uint32_t seed = 12345;
  for (int32_t block = 0; block < side * side / 16; ++block) {
    seed = seed * 1664525u + 1013904223u;
    out.U16(static_cast<uint16_t>(seed >> 16));
    out.U16(static_cast<uint16_t>(seed));
    out.U32(seed * 2654435761u);
  }
  return out.Take();
}

void ConvertDxt1024(benchmark::State& state) {
  const std::string blp2 = Dxt1Blp2(1024);
  for (auto _ : state) {
    const auto image = DecodeBlp2(blp2, "bench.blp");
    const auto blp1 = EncodeBlp1(*image, "bench.blp");
    if (!blp1) state.SkipWithError("encoding failed");
    benchmark::DoNotOptimize(blp1);
  }
}

BENCHMARK_CAPTURE(DecodeCorpusBlp1, jpeg_512x512,
                  "AMISD666__War3ModelView__testmodel__Textures__YC_CityItems1.blp")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DecodeCorpusBlp1, palette_256x256,
                  "python-pillow__Pillow__Tests__images__blp__blp1_alpha5.blp")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(ConvertDxt1024)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tarkel
