// tarkel-cli render: a frame drawn offscreen, as the window draws it, into a
// PNG; and the words it refuses.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli/tool_process.h"
#include "missing_files.h"
#include "temp_folder.h"
#include "textures/image_codecs.h"

namespace tarkel {
namespace {

using testing::ReadFile;
using testing::RunTool;
using testing::ToolRun;

const std::string kSample = std::string(TARKEL_SAMPLE_DIR) + "/sample.mdl";
// An effect without geosets: its "Death" squirts 40 additive sparks at
// frame 33 that live 0.6 s.
const std::string kEffect = std::string(TARKEL_CORPUS_DIR) +
                            "/mdx/dbz-tribute-reforged__dbz-tribute-reforged__maps__Tribute_"
                            "Reforged.w3x__SwordTrailPurple.mdx";

class RenderToolTest : public testing::TempFolderTest {
 protected:
  ToolRun Run(const std::vector<std::string>& args) const { return RunTool(args, folder_); }

  // Renders and decodes the picture; an empty one when either failed.
  RgbaImage Render(const std::string& model, const std::vector<std::string>& options,
                   const std::string& name) const {
    const std::string png = Path(name);
    std::vector<std::string> args = {"render", model, png};
    args.insert(args.end(), options.begin(), options.end());
    const ToolRun run = Run(args);
    EXPECT_EQ(run.ExitCode, 0) << run.FirstErrorLine;
    const Expected<RgbaImage> image = DecodePng(ReadFile(png), png);
    return image ? *image : RgbaImage{};
  }
};

std::size_t DifferentPixels(const RgbaImage& a, const RgbaImage& b) {
  std::size_t count = 0;
  for (std::size_t i = 0; i + 3 < a.Pixels.size() && i + 3 < b.Pixels.size(); i += 4) {
    count += a.Pixels[i] != b.Pixels[i] || a.Pixels[i + 1] != b.Pixels[i + 1] ||
             a.Pixels[i + 2] != b.Pixels[i + 2];
  }
  return count;
}

// The sample's stone: a warm grey, red above green above blue.
std::size_t StonePixels(const RgbaImage& image) {
  std::size_t count = 0;
  for (std::size_t i = 0; i + 3 < image.Pixels.size(); i += 4) {
    const int r = image.Pixels[i];
    const int g = image.Pixels[i + 1];
    const int b = image.Pixels[i + 2];
    count += r > g && g > b && r - b >= 6 && r - b < 40 && r > 40;
  }
  return count;
}

TEST_F(RenderToolTest, TheSampleIsDrawnTexturedAndFramedAtTheSizeAsked) {
  if (!std::filesystem::exists(kSample)) TARKEL_SKIP_MISSING(kSample);
  const RgbaImage textured = Render(kSample, {"--size", "200x150"}, "textured.png");
  ASSERT_EQ(textured.Width, 200);
  ASSERT_EQ(textured.Height, 150);
  EXPECT_GT(StonePixels(textured), 2000u);
  const RgbaImage wire = Render(kSample, {"--size", "200x150", "--view", "wire"}, "wire.png");
  EXPECT_LT(StonePixels(wire), 100u);
  const RgbaImage turned =
      Render(kSample, {"--size", "200x150", "--yaw", "120", "--pitch", "0"}, "turned.png");
  EXPECT_GT(DifferentPixels(textured, turned), 2000u);
}

TEST_F(RenderToolTest, AnEffectShowsItsParticlesAtTheFramesThatHoldThem) {
  if (!std::filesystem::exists(kEffect)) TARKEL_SKIP_MISSING(kEffect);
  const auto deathAt = [&](const char* frame, const std::string& name) {
    return Render(kEffect, {"--size", "200x150", "--sequence", "death", "--frame", frame}, name);
  };
  const RgbaImage quiet = deathAt("0", "before.png");
  const RgbaImage sparks = deathAt("200", "burst.png");
  EXPECT_GT(DifferentPixels(quiet, sparks), 300u);
  EXPECT_EQ(DifferentPixels(sparks, deathAt("200", "again.png")), 0u) << "the same frame twice";
}

TEST_F(RenderToolTest, WrongWordsGiveTheirReason) {
  if (!std::filesystem::exists(kSample)) TARKEL_SKIP_MISSING(kSample);
  struct Case {
    std::vector<std::string> Options;
    int ExitCode;
    std::string FirstErrorLine;
  };
  const Case cases[] = {
      {{"--size", "0x10"}, 2, "--size wants WIDTHxHEIGHT, each 1 to 4096, not '0x10'"},
      {{"--view", "shaded"}, 2, "--view wants wire, surface or textured, not 'shaded'"},
      {{"--team-colour", "Красный"},
       2,
       "--team-colour wants one of red, blue, teal, purple, yellow, orange, green, pink, grey, "
       "light-blue, dark-green, brown, not 'Красный'"},
      {{"--sequence", "Dance"}, 2, kSample + ": no sequence named 'Dance'"},
      {{"--frame", "999999"}, 2, kSample + ": no sequence holds frame 999999"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"render", kSample, Path("out.png")};
    args.insert(args.end(), c.Options.begin(), c.Options.end());
    const ToolRun run = Run(args);
    EXPECT_EQ(run.ExitCode, c.ExitCode) << c.Options.front();
    EXPECT_EQ(run.FirstErrorLine, c.FirstErrorLine);
    EXPECT_FALSE(std::filesystem::exists(Path("out.png")));
  }
  const ToolRun missing = Run({"render", Path("absent.mdx"), Path("out.png")});
  EXPECT_EQ(missing.ExitCode, 1);
}

}  // namespace
}  // namespace tarkel
