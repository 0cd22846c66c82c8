// tarkel-cli thumbnail: the previews a file manager asks for, of models and
// of textures, and the sizes it refuses.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "cli/tool_process.h"
#include "temp_folder.h"
#include "textures/image_codecs.h"

namespace tarkel {
namespace {

using testing::ReadFile;
using testing::RunTool;
using testing::ToolRun;

const std::string kSample = std::string(TARKEL_SAMPLE_DIR) + "/sample.mdl";
// A 64×32 texture.
const std::string kWideTexture =
    std::string(TARKEL_CORPUS_DIR) +
    "/blp1/AMISD666__War3ModelView__test_model__Textures__RibbonNE1_blue.blp";

class ThumbnailToolTest : public testing::TempFolderTest {
 protected:
  RgbaImage Thumbnail(const std::string& input, const std::string& size) const {
    const std::string png = Path("thumbnail.png");
    const ToolRun run = RunTool({"thumbnail", input, png, size}, folder_);
    EXPECT_EQ(run.ExitCode, 0) << run.FirstErrorLine;
    const Expected<RgbaImage> image = DecodePng(ReadFile(png), png);
    return image ? *image : RgbaImage{};
  }
};

TEST_F(ThumbnailToolTest, AModelIsDrawnInASquareOfTheSizeAsked) {
  const RgbaImage picture = Thumbnail(kSample, "96");
  ASSERT_EQ(picture.Width, 96);
  ASSERT_EQ(picture.Height, 96);
  std::set<uint32_t> colours;
  for (std::size_t i = 0; i + 3 < picture.Pixels.size(); i += 4) {
    colours.insert(uint32_t{picture.Pixels[i]} << 16 | uint32_t{picture.Pixels[i + 1]} << 8 |
                   picture.Pixels[i + 2]);
  }
  EXPECT_GT(colours.size(), 50u) << "a textured model, not a blank picture";
}

TEST_F(ThumbnailToolTest, ATextureIsShrunkToFitKeepingItsShape) {
  const Expected<RgbaImage> full = DecodeAnyTexture(ReadFile(kWideTexture), kWideTexture);
  ASSERT_TRUE(full) << Describe(full.error());
  const RgbaImage picture = Thumbnail(kWideTexture, "16");
  EXPECT_EQ(picture.Width, 16);
  EXPECT_EQ(picture.Height, 16 * full->Height / full->Width);
}

TEST_F(ThumbnailToolTest, SizesOutsideOneTo1024AndUnreadableFilesAreRefused) {
  for (const char* size : {"0", "1025", "-5", "big", "12px"}) {
    const ToolRun run = RunTool({"thumbnail", kSample, Path("out.png"), size}, folder_);
    EXPECT_EQ(run.ExitCode, 2) << size;
    EXPECT_NE(run.FirstErrorLine.find("SIZE"), std::string::npos) << run.FirstErrorLine;
  }
  const ToolRun missing = RunTool({"thumbnail", Path("none.blp"), Path("out.png"), "64"}, folder_);
  EXPECT_EQ(missing.ExitCode, 1);
  EXPECT_FALSE(std::filesystem::exists(Path("out.png")));
}

}  // namespace
}  // namespace tarkel
