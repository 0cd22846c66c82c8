// tarkel-cli edit's bone-editing commands run as a process on the bundled
// sample: each edit undone saves the sample as converted and redone as
// edited, and a moved bone carries exactly its own vertices in the frames
// export-obj writes.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "cli/refused_commands.h"
#include "cli/tool_process.h"
#include "formats/model_files.h"
#include "temp_folder.h"

namespace tarkel::cli {
namespace {

using testing::ReadFile;

class EditBoneCommandsTest : public testing::TempFolderTest {
 protected:
  const std::string sample_ = std::string(TARKEL_SAMPLE_DIR) + "/sample.mdl";

  std::string Saved(const std::vector<std::string>& commands) const {
    const std::string saved = Path("saved.mdl");
    std::vector<std::string> args = {"edit", sample_, "-o", saved};
    for (const std::string& command : commands) args.insert(args.end(), {"-e", command});
    const testing::ToolRun run = testing::RunTool(args, folder_);
    EXPECT_EQ(run.ExitCode, 0) << run.FirstErrorLine;
    return ReadFile(saved);
  }

  std::vector<Vec3> ExportedFrame(const std::string& model, const std::string& sequence,
                                  int frame) const {
    const testing::ToolRun run =
        testing::RunTool({"export-obj", model, Path("frame.obj"), "--sequence", sequence, "--frame",
                          std::to_string(frame)},
                         folder_);
    EXPECT_EQ(run.ExitCode, 0) << run.FirstErrorLine;
    std::vector<Vec3> vertices;
    std::istringstream lines(ReadFile(Path("frame.obj")));
    for (std::string line; std::getline(lines, line);) {
      if (line.rfind("v ", 0) != 0) continue;
      std::istringstream values(line.substr(2));
      Vec3 v;
      values >> v.x >> v.y >> v.z;
      vertices.push_back(v);
    }
    return vertices;
  }
};

TEST_F(EditBoneCommandsTest, UndoneEditsSaveTheSampleAsConvertedAndRedoneAsEdited) {
  const std::string converted = Saved({});
  ASSERT_FALSE(converted.empty());
  const std::vector<std::string> bones = {"module animation", "bone-edit on", "bone Head",
                                          "frame 100"};
  const auto with = [&](std::vector<std::string> tail) {
    std::vector<std::string> commands = bones;
    commands.insert(commands.end(), tail.begin(), tail.end());
    return commands;
  };
  const std::vector<std::vector<std::string>> edits = {
      with({"bone-move 0 0 10"}),
      with({"bone-rotate 30 0 90"}),
      with({"select 1 2 3", "attach"}),
      {"module animation", "frame 900", "copy-pose", "frame 1500", "paste-pose"},
      {"module animation", "sequence Stand", "clear-keys"},
  };
  for (std::size_t i = 0; i < edits.size(); ++i) {
    std::vector<std::string> commands = edits[i];
    const std::string edited = Saved(commands);
    EXPECT_FALSE(edited == converted) << "case " << i;
    commands.push_back("undo");
    EXPECT_TRUE(Saved(commands) == converted) << "case " << i;
    commands.push_back("redo");
    EXPECT_TRUE(Saved(commands) == edited) << "case " << i;
  }
}

TEST_F(EditBoneCommandsTest, RefusedCommandsSayWhyAndChangeNothing) {
  const std::vector<std::string_view> bones = {"module animation", "bone-edit on"};
  const std::vector<std::string_view> head = {"module animation", "bone-edit on", "bone Head"};
  const testing::RefusedCommand cases[] = {
      {{},
       "bone-edit on",
       "bone-edit: the animation editor is not active; run 'module animation' "
       "first"},
      {{}, "bone-move 1 2 3", "bone-move: bone editing is off; run 'bone-edit on' first"},
      {bones, "bone Nobody", "bone: no bone or helper is named \"Nobody\""},
      {bones, "bone-rotate 0 0 90", "bone-rotate: no bone or helper is chosen; run 'bone NAME'"},
      {head, "bone-move 1 x 3", "bone-move: expected a number, got \"x\""},
      {head, "attach", "attach: nothing is selected"},
      {bones, "visible off",
       "visible: geoset 1 has no stepped alpha track to show or hide it with"},
      {{"module animation"}, "paste-pose", "paste-pose: no pose is copied; run 'copy-pose' first"},
  };
  Editor editor;
  testing::ExpectRefusedWithoutTrace(editor, sample_, cases);
}

TEST_F(EditBoneCommandsTest, AMovedBoneCarriesItsOwnVerticesInTheExportedFrame) {
  const std::string moved = Path("moved.mdl");
  const testing::ToolRun run = testing::RunTool(
      {"edit", sample_, "-o", moved, "-e", "module animation", "-e", "sequence Stand", "-e",
       "frame 700", "-e", "bone-edit on", "-e", "bone Head", "-e", "bone-move 0 0 10"},
      folder_);
  ASSERT_EQ(run.ExitCode, 0) << run.FirstErrorLine;
  const std::vector<Vec3> before = ExportedFrame(sample_, "Stand", 700);
  const std::vector<Vec3> after = ExportedFrame(moved, "Stand", 700);
  ASSERT_EQ(before.size(), after.size());

  const Expected<LoadedModel> read = ReadModelFile(sample_);
  ASSERT_TRUE(read);
  const Model& model = read->Value;
  const int32_t head = 1;
  std::size_t carried = 0;
  std::size_t kept = 0;
  std::size_t at = 0;
  for (const TGeoset& geoset : model.Geosets) {
    for (std::size_t v = 0; v < geoset.Vertices.size(); ++v, ++at) {
      const TFace nodes = VertexNodes(geoset, static_cast<int32_t>(v)).value_or(TFace{});
      const Vec3& a = before[at];
      const Vec3& b = after[at];
      if (nodes == TFace{head}) {
        ++carried;
        EXPECT_NEAR(b.x, a.x, 1e-3) << at;
        EXPECT_NEAR(b.y, a.y, 1e-3) << at;
        EXPECT_NEAR(b.z, a.z + 10, 1e-3) << at;
      } else if (std::find(nodes.begin(), nodes.end(), head) == nodes.end()) {
        ++kept;
        EXPECT_EQ(b, a) << at;
      }
    }
  }
  EXPECT_GT(carried, 0u);
  EXPECT_GT(kept, 0u);
}

}  // namespace
}  // namespace tarkel::cli
