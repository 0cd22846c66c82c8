// Textures of a model from the game data: 20 textures of 256 × 256 (JPEG
// BLP1, as the game stores them) in a 200 MB archive, looked up and decoded
// as the textured view does when a model opens (target: 200 ms in all).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "gamedata/game_data.h"
#include "gamedata/model_texture_search.h"
#include "gamedata/mpq_fixture.h"
#include "textures/blp1_encoder.h"
#include "textures/texture_loading.h"

namespace tarkel {
namespace {

constexpr int kTextures = 20;
constexpr std::size_t kArchiveBytes = std::size_t{200} << 20;

std::string TextureName(int i) {
  char name[40];
  std::snprintf(name, sizeof name, "Textures\\Unit%02d.blp", i);
  return name;
}

// A picture with detail everywhere, so that its JPEG is as large as a real
// texture's.
RgbaImage Picture(int seed) {
  RgbaImage image{256, 256, std::vector<uint8_t>(256 * 256 * 4)};
  uint32_t state = 2463534242u + static_cast<uint32_t>(seed);
  for (std::size_t i = 0; i < image.Pixels.size(); ++i) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    image.Pixels[i] = static_cast<uint8_t>(((i / 4) % 256) + (state & 31));
  }
  return image;
}

// The archive, written once per run beside the other temporary files: the
// textures among incompressible filler up to 200 MB.
struct GameArchive {
  GameArchive() {
    folder = std::filesystem::temp_directory_path() / "tarkel_bench_gamedata";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "model");
    std::vector<testing::ArchivedFile> files;
    std::size_t bytes = 0;
    for (int i = 0; i < kTextures; ++i) {
      auto blp = EncodeBlp1(Picture(i), TextureName(i));
      if (!blp) return;
      bytes += blp->size();
      files.push_back({TextureName(i), std::move(*blp)});
    }
    uint32_t state = 88172645u;
    for (int i = 0; bytes < kArchiveBytes; ++i) {
      std::string filler(std::size_t{1} << 20, '\0');
      for (char& c : filler) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        c = static_cast<char>(state);
      }
      bytes += filler.size();
      char name[48];
      std::snprintf(name, sizeof name, "Units\\Filler\\Part%04d.mdx", i);
      files.push_back({name, std::move(filler)});
    }
    archive = (folder / "war3.mpq").string();
    ready = testing::WriteMpq(archive, files);
    for (int i = 0; i < kTextures; ++i) {
      TTexture texture;
      texture.Image = TextureName(i);
      textures.push_back(texture);
    }
  }
  ~GameArchive() {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }

  std::filesystem::path folder;
  std::string archive;
  std::vector<TTexture> textures;
  bool ready = false;
};

const GameArchive& Archive() {
  static const GameArchive archive;
  return archive;
}

// Opening a model with the game data already open, as the editor keeps it.
void LookUpAndDecode(benchmark::State& state) {
  const GameArchive& game = Archive();
  if (!game.ready) {
    state.SkipWithError("the archive could not be written");
    return;
  }
  const std::vector<std::string> sources{game.archive};
  const GameData data = GameData::Open(sources);
  const std::string model = (game.folder / "model" / "unit.mdx").string();
  for (auto _ : state) {
    const ModelTextureSearch search(model, data);
    TexturePixels pixels;
    const auto report = LoadTextures(game.textures, search.Search(), {1, 0, 0}, pixels);
    if (!report.empty()) state.SkipWithError("a texture was not found or decoded");
    benchmark::DoNotOptimize(pixels);
  }
}
BENCHMARK(LookUpAndDecode)->Unit(benchmark::kMillisecond);

// The same with the archive opened first, as at the editor's start.
void OpenArchiveLookUpAndDecode(benchmark::State& state) {
  const GameArchive& game = Archive();
  if (!game.ready) {
    state.SkipWithError("the archive could not be written");
    return;
  }
  const std::vector<std::string> sources{game.archive};
  const std::string model = (game.folder / "model" / "unit.mdx").string();
  for (auto _ : state) {
    const GameData data = GameData::Open(sources);
    const ModelTextureSearch search(model, data);
    TexturePixels pixels;
    const auto report = LoadTextures(game.textures, search.Search(), {1, 0, 0}, pixels);
    if (!report.empty()) state.SkipWithError("a texture was not found or decoded");
    benchmark::DoNotOptimize(pixels);
  }
}
BENCHMARK(OpenArchiveLookUpAndDecode)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tarkel
