#pragma once

// An Editor on a small model built in code, driven with numbers the way the
// work area drives it. The pixel camera makes one model unit one window
// pixel, with no rounding anywhere: vertex (x, y, z) shows at window
// (128 + x, 128 − y), so a test clicks exactly where it placed a vertex.

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "edit/editor.h"
#include "edit/test_models.h"
#include "temp_folder.h"

namespace tarkel {

// Selections print as their two lists in failure messages.
inline void PrintTo(const VertexSelection& selection, std::ostream* out) {
  *out << "selected " << ::testing::PrintToString(selection.SelectedVertices) << ", hidden "
       << ::testing::PrintToString(selection.HiddenVertices);
}

}  // namespace tarkel

namespace tarkel::testing {

inline constexpr PointerModifiers kNoKeys{};
inline constexpr PointerModifiers kShift{.Shift = true};
inline constexpr PointerModifiers kCtrl{.Ctrl = true};
inline constexpr PointerModifiers kAlt{.Alt = true};
inline constexpr PointerModifiers kOtherButton{.OtherButton = true};
inline constexpr PointerModifiers kShiftCtrl{.Shift = true, .Ctrl = true};

// The window centre of the pixel camera.
inline constexpr int kCentre = 128;

class EditorHarness : public TempFolderTest {
 protected:
  // A fresh editor on `model`, read back from an MDL file as a user opens it.
  void Open(const Model& model) {
    const std::string path = WriteModel(model, Path("model.mdl"));
    ASSERT_FALSE(path.empty());
    editor_ = Editor();
    ASSERT_TRUE(editor_.Open(path).Opened);
  }

  // Opens a one-geoset model of `points` under the pixel camera.
  void OpenPoints(const std::vector<Vec3>& points) {
    Open(PointsModel(points));
    UsePixelCamera();
  }

  // `count` vertices in a row 20 pixels apart, centred on the window:
  // vertex i at window (RowX(i), 128).
  void OpenRow(int count = 10) {
    rowCount_ = count;
    std::vector<Vec3> row;
    for (int i = 0; i < count; ++i) row.push_back({static_cast<float>(RowX(i) - kCentre), 0, 0});
    OpenPoints(row);
  }
  int RowX(int32_t vertex) const { return kCentre + 20 * vertex - 10 * (rowCount_ - 1); }

  // Viewport 256 × 256, seen from the top, no shift and zoom 1.5625
  // (= 200 / 128): a model unit spans 1/128 of the half-height, which is 128
  // pixels.
  void UsePixelCamera() {
    editor_.SetViewportSize(2 * kCentre, 2 * kCentre);
    ASSERT_TRUE(editor_.EnterCameraField(CameraField::Zoom, "156.25"));
    const ViewTool tool = editor_.CurrentViewTool();
    editor_.SetViewTool(ViewTool::Rotate);
    ASSERT_TRUE(editor_.EnterCameraField(CameraField::X, "180"));
    ASSERT_TRUE(editor_.EnterCameraField(CameraField::Y, "0"));
    ASSERT_TRUE(editor_.EnterCameraField(CameraField::Z, "0"));
    editor_.SetViewTool(ViewTool::Shift);
    ASSERT_TRUE(editor_.EnterCameraField(CameraField::X, "0"));
    ASSERT_TRUE(editor_.EnterCameraField(CameraField::Y, "0"));
    editor_.SetViewTool(tool);
  }

  // Where a vertex of the current geoset shows now.
  WindowPoint WindowOf(int32_t vertex) const {
    const ScreenProjector projector(editor_.Matrices(), editor_.GetViewport());
    return projector.Project(editor_.GetModel()
                                 .Geosets[static_cast<std::size_t>(editor_.CurrentGeoset() - 1)]
                                 .Vertices[static_cast<std::size_t>(vertex)]);
  }

  void Click(int x, int y, PointerModifiers modifiers = kNoKeys,
             MouseButton button = MouseButton::Left) {
    editor_.MousePress(button, x, y, modifiers);
    editor_.MouseRelease(button, x, y, modifiers);
  }

  // A left-button drag from the first point to the last through the others,
  // with the same modifiers throughout.
  void Drag(const std::vector<std::array<int, 2>>& points, PointerModifiers modifiers = kNoKeys) {
    editor_.MousePress(MouseButton::Left, points.front()[0], points.front()[1], modifiers);
    for (std::size_t i = 1; i < points.size(); ++i) {
      editor_.MouseMove(points[i][0], points[i][1], modifiers);
    }
    editor_.MouseRelease(MouseButton::Left, points.back()[0], points.back()[1], modifiers);
  }

  const std::vector<int32_t>& Selected() const { return editor_.Selection().SelectedVertices; }
  const std::vector<int32_t>& Hidden() const { return editor_.Selection().HiddenVertices; }
  std::size_t Steps() const { return editor_.History().UndoDepth(); }
  const std::vector<Vec3>& Vertices() const {
    return editor_.GetModel()
        .Geosets[static_cast<std::size_t>(editor_.CurrentGeoset() - 1)]
        .Vertices;
  }

  // The hidden list and the selection a test wants, made with the editor's
  // own commands.
  void Arrange(const std::vector<int32_t>& hidden, const std::vector<int32_t>& selected) {
    ASSERT_TRUE(editor_.SelectVertices(hidden, false));
    editor_.Hide();
    ASSERT_TRUE(editor_.SelectVertices(selected, false));
    ASSERT_EQ(Selected(), selected);
    ASSERT_EQ(Hidden(), hidden);
  }

  // The bytes a save writes now, to a file of its own.
  std::string SavedBytes(const std::string& name) {
    const std::string path = Path(name);
    EXPECT_FALSE(editor_.SaveAs(path).has_value()) << path;
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  }

  Editor editor_;

 private:
  int rowCount_ = 0;
};

}  // namespace tarkel::testing
