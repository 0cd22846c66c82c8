// tarkel-cli edit's node commands on the bundled sample: each command undone
// saves the bytes of the unedited model and redone those of the edit, the
// edited file reads back with every object id sound, and refusals leave no
// trace.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "cli/refused_commands.h"
#include "cli/tool_process.h"
#include "edit/node_references.h"
#include "formats/model_files.h"
#include "model/validate.h"
#include "temp_folder.h"

namespace tarkel::cli {
namespace {

using testing::ReadFile;

// The tests open the bundled sample itself, with nothing added. Each Saved call starts over from
// the file on disk.
class EditNodeCommandsTest : public testing::TempFolderTest {
 protected:
  const std::string sample_ = std::string(TARKEL_SAMPLE_DIR) + "/sample.mdl";

  // The sample after `lines`, saved as MDX.
  std::string Saved(const std::vector<std::string_view>& lines, const std::string& name) {
    return testing::SavedAfter(sample_, lines, Path(name + ".mdx"));
  }
};

// Every edit is compared with the unedited bytes after undo, even the entry that runs "select 1 2
// 3" first. So a selection on its own has to leave the saved bytes as they were.
TEST_F(EditNodeCommandsTest, UndoSavesTheUneditedBytesRedoTheEditedOnesAndTheEditReadsBackSound) {
  const std::string unedited = Saved({}, "unedited");
  ASSERT_FALSE(unedited.empty());
  const std::vector<std::vector<std::string_view>> edits = {
      {R"(node-new attachment "Hand Right Ref" --parent Head)"},
      {"select 1 2 3", "node-new bone Finger --parent \"Arm Left\""},
      {"node-new helper Free"},
      {"node-new event Step --parent Root"},
      {"node-new collision Hull"},
      {"node-delete Head"},
      {"node-delete Root"},
      {R"(node-delete "Banner Mount")"},
      {"node-rename Head Skull"},
      {R"(node-parent "Banner Mount" none)"},
      {R"(node-parent "Banner Mount" "Arm Left")"},
      {"node-duplicate Body"},
      {R"(node-duplicate "Banner Mount")"},
  };
  for (std::size_t i = 0; i < edits.size(); ++i) {
    SCOPED_TRACE(edits[i].back());
    std::vector<std::string_view> lines = edits[i];
    const std::string edited = Saved(lines, "edited");
    EXPECT_FALSE(edited == unedited);
    // Saved has just written edited.mdx into the folder, and reading it back checks the file
    // itself, not the editor's memory.
    const Expected<LoadedModel> read = ReadModelFile(Path("edited.mdx"));
    ASSERT_TRUE(read.has_value()) << Describe(read.error());
    // Validate returning no error, and NodeReferenceFault returning an empty string, are both read
    // here as "no fault found".
    EXPECT_EQ(Validate(read->Value, "edited.mdx"), std::nullopt);
    EXPECT_EQ(testing::NodeReferenceFault(read->Value), "");
    lines.push_back("undo");
    EXPECT_TRUE(Saved(lines, "undone") == unedited);
    lines.push_back("redo");
    EXPECT_TRUE(Saved(lines, "redone") == edited);
  }
}

TEST_F(EditNodeCommandsTest, DeletingANodeTellsHowManyVerticesWentToItsParent) {
  Editor editor;
  ASSERT_TRUE(editor.Open(sample_).Opened);
  // Two deletions give one line of output. So removing "Head" passes its 141 solely-bound vertices
  // to "Body", and deleting "Banner Mount" prints nothing.
  const std::vector<std::string_view> lines = {"node-delete Head", "node-delete \"Banner Mount\""};
  EXPECT_EQ(testing::RunSucceeding(editor, lines),
            "141 vertices bound to \"Head\" alone are now bound to \"Body\"\n");
}

// Only the node-delete Body case has a preparing line. "node-parent Body none" first makes Body a
// root, so no parent is left to take its vertices.
TEST_F(EditNodeCommandsTest, RefusedNodeCommandsSayWhyAndLeaveNoTrace) {
  const std::vector<testing::RefusedCommand> cases = {
      {{},
       "node-new light Lamp",
       "node-new: expected one of bone, helper, attachment, event, "
       "collision; got \"light\""},
      {{}, "node-new bone Head", "node-new: a node is already named \"Head\""},
      {{}, "node-new bone \"\"", "node-new: a node's name cannot be empty"},
      {{}, "node-new bone Tail --parent Nobody", "node-new: no node is named \"Nobody\""},
      {{},
       "node-new bone Tail --under Head",
       "node-new: expected --parent NAME after the name; got \"--under\""},
      {{}, "node-delete Nobody", "node-delete: no node is named \"Nobody\""},
      {{"node-parent Body none"},
       "node-delete Body",
       "node-delete: vertices are bound to \"Body\" alone and it has no parent to take them; "
       "bind them to another node first"},
      {{}, "node-rename Head Body", "node-rename: a node is already named \"Body\""},
      {{}, "node-rename Head Head", "node-rename: \"Head\" already has that name"},
      {{}, "node-rename Head \"\"", "node-rename: a node's name cannot be empty"},
      {{}, "node-parent Body Head", "node-parent: \"Head\" is \"Body\" or below it"},
      {{}, "node-parent Body Body", "node-parent: \"Body\" is \"Body\" or below it"},
      {{}, "node-parent Head Body", "node-parent: \"Head\" is already below \"Body\""},
      {{}, "node-parent Root none", "node-parent: \"Root\" is already a root"},
      {{}, "node-parent Head Nobody", "node-parent: no node is named \"Nobody\""},
      {{}, "node-duplicate Nobody", "node-duplicate: no node is named \"Nobody\""},
  };
  Editor editor;
  testing::ExpectRefusedWithoutTrace(editor, sample_, cases);
}

// This runs the tool as a separate process rather than through an Editor. a.mdx is the sample
// saved with no commands, and b.mdx is the sample after a node-new that is then undone. The two
// files' bytes must match.
TEST_F(EditNodeCommandsTest, ACreatedAttachmentUndoneSavesTheUneditedBytesFromTheTool) {
  const testing::ToolRun unedited =
      testing::RunTool({"edit", sample_, "-o", Path("a.mdx")}, folder_);
  ASSERT_EQ(unedited.ExitCode, 0) << unedited.FirstErrorLine;
  const testing::ToolRun undone =
      testing::RunTool({"edit", sample_, "-o", Path("b.mdx"), "-e",
                        R"(node-new attachment "Hand Right Ref" --parent Head)", "-e", "undo"},
                       folder_);
  ASSERT_EQ(undone.ExitCode, 0) << undone.FirstErrorLine;
  EXPECT_TRUE(ReadFile(Path("a.mdx")) == ReadFile(Path("b.mdx")));
}

}  // namespace
}  // namespace tarkel::cli
