// Seeded random sessions of the texture-map editor on real models: whatever
// the clicks, rectangles, drags, typed values, projections, zooms and undos
// of a session, the main window keeps it as one step, and taking that step
// back saves the bytes of the unedited model; redoing it saves the edited
// ones.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "edit/editor.h"
#include "edit/texture_map/texture_map_editor.h"
#include "missing_files.h"
#include "model_file_param.h"
#include "temp_folder.h"

namespace tarkel {
namespace {

using testing::ModelFile;

const ModelFile kFiles[] = {
    {"Sample", std::string(TARKEL_SAMPLE_DIR) + "/sample.mdl"},
    {"Cube", std::string(TARKEL_CORPUS_DIR) + "/mdx/zengfanfan__war3mdlx__test__cube.mdx"},
    {"PackHorse",
     std::string(TARKEL_CORPUS_DIR) + "/mdx/Retera__ReterasModelStudio__MDXLib__PackHorse.mdx"},
};

constexpr unsigned kSeeds[] = {1, 2, 3, 4};
constexpr int kOperations = 60;
constexpr int kWidth = 620;
constexpr int kHeight = 457;

class RandomUvSession {
 public:
  RandomUvSession(Editor& editor, TextureMapEditor& texMap, unsigned seed)
      : editor_(editor), texMap_(texMap), random_(seed) {}

  // Picks a geoset and some of its vertices in the main window, then opens
  // the texture-map editor on them.
  void Begin() {
    // Int draws inclusively from 1 to the count, which matches SwitchGeoset taking a 1-based
    // number as text; Geoset() relies on the same base when it subtracts one.
    const int geosets = static_cast<int>(editor_.GetModel().Geosets.size());
    editor_.SwitchGeoset(std::to_string(Int(1, geosets)));
    const auto count = static_cast<int32_t>(Geoset().Vertices.size());
    std::vector<int32_t> picked;
    // Between 1 and 40 random indices are drawn, so the same vertex can be drawn twice; sorting
    // and unique then leave a sorted list with no repeats for SelectVertices.
    for (int i = Int(1, 40); i > 0; --i) picked.push_back(Int(0, count - 1));
    std::sort(picked.begin(), picked.end());
    picked.erase(std::unique(picked.begin(), picked.end()), picked.end());
    // The selection is made in the main window before texMap_.Begin, so the texture-map editor
    // opens on these vertices.
    editor_.SelectVertices(picked, false);
    // The viewport size is set before Begin, using the same 620 by 457 pixels from which
    // PointPixel draws its random points.
    texMap_.SetViewportSize(kWidth, kHeight);
    texMap_.Begin(editor_);
  }

  void Run(int operations) {
    for (int i = 0; i < operations; ++i) Operate();
  }

 private:
  // One shared mt19937 feeds every draw, so the order of draws across all methods fixes the whole
  // session for a given seed.
  int Int(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  const TGeoset& Geoset() const {
    return editor_.GetModel().Geosets[static_cast<std::size_t>(editor_.CurrentGeoset() - 1)];
  }

  PointerModifiers Modifiers() {
    // Four choices: none, or one of Shift, Ctrl and Alt alone.
    const PointerModifiers choices[] = {{}, {.Shift = true}, {.Ctrl = true}, {.Alt = true}};
    return choices[Int(0, 3)];
  }

  std::array<int, 2> PointPixel() {
    const std::vector<int32_t>& work = texMap_.WorkSet();
    // With no vertices in the work set there is nothing to aim at, so a random pixel is drawn from
    // 0 to kWidth and 0 to kHeight, both ends included.
    if (work.empty()) return {Int(0, kWidth), Int(0, kHeight)};
    const auto at = texMap_.WindowPosition(
        work[static_cast<std::size_t>(Int(0, static_cast<int>(work.size()) - 1))]);
    // Zooms can push a vertex far off screen; clamping to plus or minus 5000 before the cast keeps
    // the value well inside int range.
    return {static_cast<int>(std::clamp(at[0], -5000.0, 5000.0)),
            static_cast<int>(std::clamp(at[1], -5000.0, 5000.0))};
  }

  // Press, a move to the midpoint, a move to the end, then release; only the release carries
  // random modifiers, because only MouseRelease takes them here.
  void Drag(std::array<int, 2> from, std::array<int, 2> to, MouseButton button) {
    texMap_.MousePress(button, from[0], from[1]);
    texMap_.MouseMove((from[0] + to[0]) / 2, (from[1] + to[1]) / 2);
    texMap_.MouseMove(to[0], to[1]);
    texMap_.MouseRelease(button, to[0], to[1], Modifiers());
  }

  UvTool PointTool() {
    const UvTool tools[] = {UvTool::Move, UvTool::Rotate, UvTool::Scale};
    return tools[Int(0, 2)];
  }

  void Operate() {
    // Case 10 leaves the Zoom view tool on, so every operation first goes back to Work; without
    // this, later drags would zoom instead of editing.
    texMap_.SetViewTool(ViewTool::Work);
    // Twelve outcomes, 0 to 11, so case 11 reaches the default branch and resets the view.
    switch (Int(0, 11)) {
      case 0: {
        texMap_.SetTool(UvTool::Select);
        const auto at = PointPixel();
        // A jitter of up to 3 pixels each way, so clicks land near a vertex as well as on it.
        const int x = at[0] + Int(-3, 3);
        const int y = at[1] + Int(-3, 3);
        texMap_.MousePress(MouseButton::Left, x, y);
        texMap_.MouseRelease(MouseButton::Left, x, y, Modifiers());
        break;
      }
      case 1:
        texMap_.SetTool(UvTool::Select);
        Drag(PointPixel(), PointPixel(), MouseButton::Left);
        break;
      case 2:
        texMap_.SelectAll();
        break;
      case 3: {
        texMap_.SetTool(PointTool());
        const auto from = PointPixel();
        // The target is up to 300 pixels from the start on each axis, measured from the start and
        // not from any earlier point.
        Drag(from, {from[0] + Int(-300, 300), from[1] + Int(-300, 300)}, MouseButton::Left);
        break;
      }
      case 4: {
        texMap_.SetTool(PointTool());
        // The words mix plain numbers, a negative, a fraction, a large value and a non-number
        // ("x"), and the two fields draw independently, so typed input is tried both valid and
        // invalid.
        const char* words[] = {"0", "50", "150", "-0.25", "1.5", "x", "6001", "90"};
        texMap_.EnterFields(words[Int(0, 7)], words[Int(0, 7)]);
        break;
      }
      case 5:
        texMap_.Collapse();
        break;
      case 6:
        texMap_.Project(ScreenProjector(editor_.Matrices(), editor_.GetViewport()),
                        Geoset().Vertices);
        break;
      case 7:
        // This undo belongs to the texture-map editor's own session; the test checks that the main
        // window still gets the whole session as one step.
        texMap_.Undo();
        break;
      case 8:
        texMap_.Wheel(Int(-3, 3));
        break;
      case 9:
        // A right-button drag between two points, made under the Work view tool.
        Drag(PointPixel(), PointPixel(), MouseButton::Right);
        break;
      case 10:
        texMap_.SetViewTool(ViewTool::Zoom);
        Drag(PointPixel(), PointPixel(), MouseButton::Left);
        break;
      default:
        texMap_.ResetView();
        break;
    }
  }

  Editor& editor_;
  TextureMapEditor& texMap_;
  std::mt19937 random_;
};

class TextureMapPropertyTest : public testing::TempFolderTest,
                               public ::testing::WithParamInterface<ModelFile> {
 protected:
  std::string SavedBytes(Editor& editor, const std::string& name) {
    // The saved file keeps the source's extension, so SaveAs writes the same format as the file
    // that was opened, and it goes into the temp folder under the given name.
    const std::string path =
        Path(name + std::filesystem::path(GetParam().Path).extension().string());
    // SaveAs returns an optional that is empty on success; a failed save is reported without
    // stopping the test, and the bytes read back are then whatever the file holds.
    EXPECT_FALSE(editor.SaveAs(path).has_value()) << path;
    std::ifstream file(path, std::ios::binary);
    // Reads the whole file in binary so the comparisons are byte for byte.
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  }
};

TEST_P(TextureMapPropertyTest, OneUndoTakesTheWholeSessionBack) {
  if (!std::filesystem::exists(GetParam().Path)) TARKEL_SKIP_MISSING(GetParam().Path);
  int editedSessions = 0;
  for (const unsigned seed : kSeeds) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Editor editor;
    ASSERT_TRUE(editor.Open(GetParam().Path).Opened);
    editor.SetViewportSize(kWidth, kHeight);
    TextureMapEditor texMap;
    RandomUvSession session(editor, texMap, seed);
    session.Begin();
    // The reference bytes and undo depth are taken after Begin, so the selection and geoset switch
    // it made count as the starting point rather than as part of the session.
    const std::string opened = SavedBytes(editor, "opened");
    const std::size_t steps = editor.History().UndoDepth();

    session.Run(kOperations);
    // A false result means the session is not applied, so no new step is checked for that seed;
    // editedSessions then guards against every seed taking this path.
    if (!editor.ApplyTextureMapSession(texMap.SessionTexCoords())) continue;
    ++editedSessions;
    // Exactly one new step, however many operations and inner undos the session had.
    EXPECT_EQ(editor.History().UndoDepth(), steps + 1);
    const std::string edited = SavedBytes(editor, "edited");

    // One undo must bring back the opened bytes, and one redo the edited bytes.
    ASSERT_TRUE(editor.Undo());
    EXPECT_TRUE(SavedBytes(editor, "undone") == opened);
    ASSERT_TRUE(editor.Redo());
    EXPECT_TRUE(SavedBytes(editor, "redone") == edited);
  }
  // Without this, a model on which no seed changes anything would pass without testing undo at
  // all.
  EXPECT_GT(editedSessions, 0) << "no session changed anything";
}

INSTANTIATE_TEST_SUITE_P(Models, TextureMapPropertyTest, ::testing::ValuesIn(kFiles),
                         testing::ModelFileName);

}  // namespace
}  // namespace tarkel
