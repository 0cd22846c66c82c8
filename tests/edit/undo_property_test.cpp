// Seeded random editing sessions on real models: whatever the mix of
// selection, hiding, tool drags, typed values, script commands, geoset
// switches, undos and redos, taking back every step saves the bytes the
// unedited model saves, and redoing every step saves the edited bytes.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "edit/editor_harness.h"
#include "missing_files.h"
#include "model_file_param.h"
#include "temp_folder.h"

namespace tarkel {
namespace {

namespace fs = std::filesystem;

using testing::ModelFile;

const ModelFile kFiles[] = {
    {"Sample", std::string(TARKEL_SAMPLE_DIR) + "/sample.mdl"},
    {"Cube", std::string(TARKEL_CORPUS_DIR) + "/mdx/zengfanfan__war3mdlx__test__cube.mdx"},
    {"Lava",
     std::string(TARKEL_CORPUS_DIR) +
         "/mdx/dbz-tribute-reforged__dbz-tribute-reforged__maps__Tribute_Reforged.w3x__Lava.mdx"},
    {"PackHorse",
     std::string(TARKEL_CORPUS_DIR) + "/mdx/Retera__ReterasModelStudio__MDXLib__PackHorse.mdx"},
    {"Bkl", std::string(TARKEL_CORPUS_DIR) + "/mdx/AMISD666__War3ModelView__testmodel__BKL.mdx"},
};

constexpr unsigned kSeeds[] = {1, 2, 3};
constexpr int kOperations = 80;
constexpr int kWidth = 600;
constexpr int kHeight = 450;

// One random session: every operation goes through the editor's public
// commands, as the window and scripts call them.
class RandomSession {
 public:
  // All randomness comes from one mt19937 seeded here, so a seed replays the same session on the
  // same model.
  RandomSession(Editor& editor, unsigned seed) : editor_(editor), random_(seed) {}

  void Run(int operations) {
    for (int i = 0; i < operations; ++i) {
      Operate();
      // The selection is checked after every operation, not only at the end, so a broken state is
      // caught at the operation that made it.
      ExpectConsistentSelection(i);
    }
  }

 private:
  int Int(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  float Float(float low, float high) {
    return std::uniform_real_distribution<float>(low, high)(random_);
  }
  bool Coin() { return Int(0, 1) == 1; }

  const TGeoset& Geoset() const {
    // CurrentGeoset is 1-based, so one is subtracted before indexing.
    return editor_.GetModel().Geosets[static_cast<std::size_t>(editor_.CurrentGeoset() - 1)];
  }
  int32_t VertexCount() const { return static_cast<int32_t>(Geoset().Vertices.size()); }

  PointerModifiers Modifiers() {
    PointerModifiers m;
    // Six outcomes: 0 and 5 both fall to default, so no modifier is twice as likely as each single
    // key; case 4 holds Shift and Ctrl together.
    switch (Int(0, 5)) {
      case 1:
        m.Shift = true;
        break;
      case 2:
        m.Ctrl = true;
        break;
      case 3:
        m.Alt = true;
        break;
      case 4:
        m.Shift = m.Ctrl = true;
        break;
      default:
        break;
    }
    return m;
  }

  // Where a random vertex of the current geoset shows, in whole pixels.
  std::array<int, 2> VertexPixel() {
    const ScreenProjector projector(editor_.Matrices(), editor_.GetViewport());
    const WindowPoint at =
        projector.Project(Geoset().Vertices[static_cast<std::size_t>(Int(0, VertexCount() - 1))]);
    const auto clampTo = [](double v, int high) {
      // A vertex can project to a non-finite point or far off screen; non-finite values become 0,
      // and others are clamped to within 1000 pixels of the viewport before the cast to int.
      return std::isfinite(v) ? static_cast<int>(std::clamp(v, -1000.0, high + 1000.0)) : 0;
    };
    return {clampTo(at.X, kWidth), clampTo(at.Y, kHeight)};
  }

  void Drag(std::array<int, 2> from, int moves, int reach, PointerModifiers modifiers) {
    editor_.MousePress(MouseButton::Left, from[0], from[1], modifiers);
    // at starts at the press point, so with zero moves the release happens where the press did.
    std::array<int, 2> at = from;
    for (int i = 0; i < moves; ++i) {
      // Each move lands within reach of the start point, not of the last move, so the pointer
      // jumps about inside a square around the start.
      at = {from[0] + Int(-reach, reach), from[1] + Int(-reach, reach)};
      editor_.MouseMove(at[0], at[1], modifiers);
    }
    editor_.MouseRelease(MouseButton::Left, at[0], at[1], modifiers);
  }

  MouseTool VertexTool() {
    const MouseTool tools[] = {MouseTool::MoveVertices, MouseTool::RotateVertices,
                               MouseTool::ScaleVertices};
    return tools[Int(0, 2)];
  }

  void Operate() {
    // Fourteen outcomes, 0 to 13; 13 reaches the default branch and only picks the select tool.
    switch (Int(0, 13)) {
      case 0: {  // a click near a vertex
        editor_.SetTool(MouseTool::SelectVertices);
        const auto at = VertexPixel();
        const PointerModifiers m = Modifiers();
        const int x = at[0] + Int(-3, 3);
        const int y = at[1] + Int(-3, 3);
        editor_.MousePress(MouseButton::Left, x, y, m);
        editor_.MouseRelease(MouseButton::Left, x, y, m);
        break;
      }
      case 1: {  // a rectangle between two vertices
        editor_.SetTool(MouseTool::SelectVertices);
        const auto from = VertexPixel();
        const auto to = VertexPixel();
        const PointerModifiers m = Modifiers();
        editor_.MousePress(MouseButton::Left, from[0], from[1], m);
        // A first move 7 pixels off the start, so the rectangle is not empty even when both
        // vertices show at the same pixel.
        editor_.MouseMove(from[0] + 7, from[1] - 7, m);
        editor_.MouseMove(to[0], to[1], m);
        editor_.MouseRelease(MouseButton::Left, to[0], to[1], m);
        break;
      }
      case 2:
        editor_.SetTool(MouseTool::SelectVertices);
        editor_.SelectAll();
        break;
      case 3: {
        std::vector<int32_t> picked;
        for (int i = Int(1, 12); i > 0; --i) picked.push_back(Int(0, VertexCount() - 1));
        std::sort(picked.begin(), picked.end());
        picked.erase(std::unique(picked.begin(), picked.end()), picked.end());
        // After sort and unique the list has no repeats but is sorted; shuffling hands
        // SelectVertices an unordered list, and Coin picks its second argument.
        std::shuffle(picked.begin(), picked.end(), random_);
        editor_.SelectVertices(picked, Coin());
        break;
      }
      case 4:
        editor_.Hide();
        break;
      case 5:
        editor_.ShowAll();
        break;
      case 6: {  // a tool drag in a random plane
        editor_.SetTool(VertexTool());
        const WorkPlane planes[] = {WorkPlane::XY, WorkPlane::XZ, WorkPlane::YZ};
        editor_.SetWorkPlane(planes[Int(0, 2)]);
        Drag({Int(0, kWidth), Int(0, kHeight)}, Int(0, 3), 60,
             Coin() ? PointerModifiers{} : Modifiers());
        break;
      }
      case 7:
        switch (Int(0, 2)) {
          case 0:
            editor_.MoveSelection({Float(-20, 20), Float(-20, 20), Float(-20, 20)});
            break;
          case 1:
            editor_.RotateSelection({Float(-180, 180), Float(-180, 180), Float(-180, 180)});
            break;
          default:
            editor_.ScaleSelection({Float(50, 150), Float(50, 150), Float(50, 150)});
            break;
        }
        break;
      case 8: {  // typed values, some out of range or not numbers
        const bool move = Coin();
        editor_.SetTool(move ? MouseTool::MoveVertices : MouseTool::ScaleVertices);
        std::array<std::string, 3> typed;
        const Vec3 centre = editor_.SelectionCentre();
        for (std::size_t axis = 0; axis < 3; ++axis) {
          // Moves type whole coordinates within 60 of the selection centre, and scales type a
          // whole number from 2 to 1100.
          typed[axis] = move ? std::to_string(static_cast<int>(centre[axis]) + Int(-60, 60))
                             : std::to_string(Int(2, 1100));
        }
        // In about one of ten entries a field is typed in exponent form, "1e2", instead of plain
        // digits.
        if (Int(0, 9) == 0) typed[static_cast<std::size_t>(Int(0, 2))] = "1e2";
        editor_.EnterToolFields(typed[0], typed[1], typed[2]);
        break;
      }
      case 9: {
        const int count = static_cast<int>(editor_.GetModel().Geosets.size());
        // The draw runs from 0 to the geoset count, passed as text like a typed value.
        editor_.SwitchGeoset(std::to_string(Int(0, count)));
        break;
      }
      case 10: {  // the camera turns, so picking and the planes see it anew
        editor_.SetViewTool(ViewTool::Rotate);
        const CameraField fields[] = {CameraField::X, CameraField::Y, CameraField::Z};
        editor_.EnterCameraField(fields[Int(0, 2)], std::to_string(Int(0, 360)));
        // The Work view tool is set back so later drags act on vertices rather than on the camera.
        editor_.SetViewTool(ViewTool::Work);
        break;
      }
      case 11:
        editor_.Undo();
        break;
      case 12:
        editor_.Redo();
        break;
      default:
        editor_.SetTool(MouseTool::SelectVertices);
        break;
    }
  }

  void ExpectConsistentSelection(int operation) const {
    // The list is taken by value, so sorting it leaves the editor's selection untouched; after the
    // sort, repeats are adjacent and the range check needs only the first and last entries.
    const auto inRangeAndUnique = [&](std::vector<int32_t> list) {
      std::sort(list.begin(), list.end());
      return std::adjacent_find(list.begin(), list.end()) == list.end() &&
             (list.empty() || (list.front() >= 0 && list.back() < VertexCount()));
    };
    EXPECT_TRUE(inRangeAndUnique(editor_.Selection().SelectedVertices)) << "after op " << operation;
    EXPECT_TRUE(inRangeAndUnique(editor_.Selection().HiddenVertices)) << "after op " << operation;
  }

  Editor& editor_;
  std::mt19937 random_;
};

class UndoPropertyTest : public testing::TempFolderTest,
                         public ::testing::WithParamInterface<ModelFile> {
 protected:
  // Saves to a file of the model's own format in the temp folder (never
  // over the source) and returns its bytes.
  std::string SavedBytes(Editor& editor, const std::string& name) {
    const fs::path path = Path(name + fs::path(GetParam().Path).extension().string());
    // SaveAs returns an optional that is empty on success; a failed save does not stop the test.
    EXPECT_FALSE(editor.SaveAs(path.string()).has_value()) << path;
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  }
};

TEST_P(UndoPropertyTest, UndoingEveryStepSavesTheOpenedBytesAndRedoingSavesTheEdited) {
  if (!fs::exists(GetParam().Path)) TARKEL_SKIP_MISSING(GetParam().Path);
  std::string opened;
  for (const unsigned seed : kSeeds) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Editor editor;
    ASSERT_TRUE(editor.Open(GetParam().Path).Opened);
    editor.SetViewportSize(kWidth, kHeight);
    // Every seed opens the same file, so the opened bytes are saved only once, on the first seed,
    // and reused.
    if (opened.empty()) opened = SavedBytes(editor, "opened");

    RandomSession(editor, seed).Run(kOperations);
    const std::string edited = SavedBytes(editor, "edited");
    // The selection and geoset after the session are kept so the full redo can be checked against
    // them as well as against the bytes.
    const VertexSelection editedSelection = editor.Selection();
    const int32_t editedGeoset = editor.CurrentGeoset();
    // The session may end with steps undone; they stay to be redone.
    const std::size_t redoLeft = editor.History().RedoDepth();

    const std::size_t steps = editor.History().UndoDepth();
    for (std::size_t i = 0; i < steps; ++i) ASSERT_TRUE(editor.Undo()) << "undo " << i;
    // After exactly steps undos the history must be empty; one more undo is expected to fail.
    EXPECT_FALSE(editor.Undo());
    // Geoset 1 and an empty selection are what a freshly opened model is expected to show once
    // every step is taken back.
    EXPECT_EQ(editor.CurrentGeoset(), 1);
    EXPECT_EQ(editor.Selection(), VertexSelection{});
    // The last save wrote the edited bytes, so a model back at its opened state differs from what
    // was last saved; this is checked only when the session changed the bytes.
    if (edited != opened) {
      EXPECT_TRUE(editor.ModelModified());
    }
    EXPECT_TRUE(SavedBytes(editor, "undone") == opened) << steps << " steps taken back";

    // Only the steps that were undone here are redone; any redo steps the session left are
    // expected to remain afterwards.
    for (std::size_t i = 0; i < steps; ++i) ASSERT_TRUE(editor.Redo()) << "redo " << i;
    EXPECT_EQ(editor.History().RedoDepth(), redoLeft);
    if (edited != opened) {
      // The last save, "undone", wrote the unedited bytes, so the model is modified again once it
      // is back at the edited state.
      EXPECT_TRUE(editor.ModelModified()) << "saved last unedited";
    }
    EXPECT_TRUE(SavedBytes(editor, "redone") == edited) << steps << " steps redone";
    EXPECT_EQ(editor.Selection(), editedSelection);
    EXPECT_EQ(editor.CurrentGeoset(), editedGeoset);
  }
}

INSTANTIATE_TEST_SUITE_P(Models, UndoPropertyTest, ::testing::ValuesIn(kFiles),
                         testing::ModelFileName);

}  // namespace
}  // namespace tarkel
