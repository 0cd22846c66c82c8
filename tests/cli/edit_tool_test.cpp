// tarkel-cli edit run as a process: options, exit codes, the error line,
// scripts, and the bytes it saves.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/edit_commands.h"
#include "cli/tool_process.h"
#include "edit/test_models.h"
#include "missing_files.h"
#include "temp_folder.h"

namespace tarkel::cli {
namespace {

// This is the first line of --help's output, and the whole error line of every wrong-options case,
// each of which exits with code 2.
const std::string kUsageLine = "usage: tarkel-cli edit IN [-o OUT] [-e COMMAND | -f SCRIPT]...";

using testing::ReadFile;
using testing::ToolRun;

class EditToolTest : public testing::TempFolderTest {
 protected:
  // boxes.mdl holds a box model with 2 geosets. The third delete-geoset case leaves one geoset,
  // and BoxModel(0) gives the model that "has no geosets".
  void SetUp() override {
    TempFolderTest::SetUp();
    boxes_ = testing::WriteModel(testing::BoxModel(2), Path("boxes.mdl"));
    ASSERT_FALSE(boxes_.empty());
  }

  // "{dir}" in a word stands for the test's folder.
  std::string Expand(std::string word) const {
    // The search starts again from the beginning after each replacement, so every "{dir}" is
    // replaced. The 5 is the length of "{dir}".
    for (std::size_t at; (at = word.find("{dir}")) != std::string::npos;) {
      word.replace(at, 5, folder_.string());
    }
    return word;
  }

  // Every argument is expanded before the tool runs in the test's folder. The expected error lines
  // are expanded the same way before they are compared.
  ToolRun Run(const std::vector<std::string>& args) const {
    std::vector<std::string> expanded;
    for (const std::string& arg : args) expanded.push_back(Expand(arg));
    return testing::RunTool(expanded, folder_);
  }

  void WriteScript(const std::string& name, const std::string& text) const {
    // Binary mode writes the text byte for byte, so the "\r\n" in the add.txt script reaches the
    // tool as it is.
    std::ofstream(Path(name), std::ios::binary) << text;
  }

  // The bytes `edit MODEL -o saved.mdx` (or saved.mdl) writes after the
  // commands, an -e each; the file stays until the next call.
  std::string SavedBytes(const std::string& model, const std::vector<std::string>& commands,
                         const std::string& extension = ".mdx") const {
    const std::string saved = Path("saved" + extension);
    // Removing the old file first means a run that writes nothing cannot return the bytes of an
    // earlier call.
    std::filesystem::remove(saved);
    std::vector<std::string> args = {"edit", model, "-o", saved};
    for (const std::string& command : commands) args.insert(args.end(), {"-e", command});
    const ToolRun run = Run(args);
    // This is an EXPECT, not an ASSERT, so a failed run is reported and the bytes still read are
    // returned to the caller.
    EXPECT_EQ(run.ExitCode, 0) << run.FirstErrorLine;
    return ReadFile(saved);
  }

  // Commands that only show something, or edits followed by the undo that
  // takes them back: the saved bytes are the reference. The edits alone
  // must differ from it, or the undo proves nothing.
  struct KeptBytes {
    std::vector<std::string> Commands;
    std::vector<std::string> Undo;  // empty when the commands edit nothing
  };
  // For each case, the commands plus their undo lines must save the reference bytes. When there
  // are undo lines, a second run without them must save something else, so the undo is shown to
  // take back a real change.
  void ExpectBytesKept(const std::string& model, const std::string& reference,
                       const std::vector<KeptBytes>& cases) const {
    for (std::size_t i = 0; i < cases.size(); ++i) {
      std::vector<std::string> commands = cases[i].Commands;
      commands.insert(commands.end(), cases[i].Undo.begin(), cases[i].Undo.end());
      EXPECT_TRUE(SavedBytes(model, commands) == reference) << "case " << i;
      if (!cases[i].Undo.empty()) {
        EXPECT_FALSE(SavedBytes(model, cases[i].Commands) == reference) << "case " << i;
      }
    }
  }

  std::string boxes_;
};

// Command failures exit with 1, and the error line names the failing option as "-e N", counting
// the -e options from 1. For example, "frob" is the second -e, so its line starts "-e 2".
TEST_F(EditToolTest, ExitCodesAndTheErrorLine) {
  struct Case {
    std::vector<std::string> Args;
    int ExitCode;
    std::string FirstErrorLine;
  };
  const Case cases[] = {
      {{"-e", "select all", "-e", "move 1 0 0", "-e", "save {dir}/early.mdl"}, 0, ""},
      // A command that changes nothing still succeeds, and the file is written.
      {{"-e", "select all", "-e", "move 0 0 0", "-e", "scale 100 100 100"}, 0, ""},
      {{"-e", "select 1", "-e", "frob"},
       1,
       "-e 2: unknown command \"frob\" (tarkel-cli edit --help lists them)"},
      {{"-e", "select 1", "-e", "move 1 abc 0"}, 1, "-e 2: move: expected a number, got \"abc\""},
      {{"-e", "rotate 0 0 90"}, 1, "-e 1: rotate: nothing is selected"},
      {{"-e", "save {dir}/missing/early.mdx"},
       1,
       "-e 1: save: {dir}/missing/early.mdx: cannot write the file: No such file or directory"},
      {{"-f", "{dir}/absent.txt"},
       1,
       "{dir}/absent.txt: cannot read the file: No such file or directory"},
      // The geometry and clipboard commands say what they lack. Corners 1, 2
      // and 8 of a box share no triangle.
      {{"-e", "delete"}, 1, "-e 1: delete: needs at least 1 selected vertex to delete, 0 selected"},
      {{"-e", "select 1", "-e", "collapse"},
       1,
       "-e 2: collapse: needs at least 2 selected vertices, 1 selected"},
      {{"-e", "select 1", "-e", "weld"},
       1,
       "-e 2: weld: needs at least 2 selected vertices, 1 selected"},
      {{"-e", "select 1 2", "-e", "extrude"},
       1,
       "-e 2: extrude: needs at least 3 selected vertices, 2 selected"},
      {{"-e", "select 1 2 8", "-e", "extrude"},
       1,
       "-e 2: extrude: no triangle has all its vertices selected"},
      {{"-e", "mirror"}, 1, "-e 1: mirror: needs at least 1 selected vertex, 0 selected"},
      {{"-e", "select 1 2", "-e", "triangle"},
       1,
       "-e 2: triangle: needs at least 3 selected vertices, 2 selected"},
      {{"-e", "copy"}, 1, "-e 1: copy: needs at least 1 selected vertex, 0 selected"},
      {{"-e", "select 1", "-e", "paste"}, 1, "-e 2: paste: nothing has been copied"},
      {{"-e", "select 1 2", "-e", "copy", "-e", "paste-special"},
       1,
       "-e 3: paste-special: needs exactly one selected vertex, whose bones the new geoset "
       "follows; 2 selected"},
      {{"-e", "select 1", "-e", "paste-special"},
       1,
       "-e 2: paste-special: nothing has been copied"},
      {{"-e", "insert-3ds {dir}/absent.3ds"},
       1,
       "-e 1: insert-3ds: needs exactly one selected vertex, whose bones the new geoset follows; 0 "
       "selected"},
      {{"-e", "select 1", "-e", "insert-3ds {dir}/absent.3ds"},
       1,
       "-e 2: insert-3ds: {dir}/absent.3ds: cannot read the file: No such file or directory"},
      {{"-e", "geoset 2", "-e", "delete-geoset", "-e", "delete-geoset"},
       1,
       "-e 3: delete-geoset: the only geoset of a model stays"},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    // The file is removed before each case, so the check at the end of the loop sees only what
    // this case wrote.
    std::filesystem::remove(Path("out.mdx"));
    std::vector<std::string> args = {"edit", boxes_, "-o", "{dir}/out.mdx"};
    args.insert(args.end(), cases[i].Args.begin(), cases[i].Args.end());
    const ToolRun run = Run(args);
    EXPECT_EQ(run.ExitCode, cases[i].ExitCode) << "case " << i;
    EXPECT_EQ(run.FirstErrorLine, Expand(cases[i].FirstErrorLine)) << "case " << i;
    // Any failure leaves OUT unwritten.
    EXPECT_EQ(std::filesystem::exists(Path("out.mdx")), cases[i].ExitCode == 0) << "case " << i;
  }
}

// The three cases fail at three different points: reading the input, the command itself, and
// writing OUT after a select that succeeded. Each exits with 1.
TEST_F(EditToolTest, ModelsThatCannotBeEditedOrSaved) {
  ASSERT_FALSE(testing::WriteModel(testing::BoxModel(0), Path("empty.mdl")).empty());
  struct Case {
    std::vector<std::string> Args;
    std::string FirstErrorLine;
  };
  const Case cases[] = {
      {{"edit", "{dir}/absent.mdl", "-o", "{dir}/out.mdx"},
       "{dir}/absent.mdl: cannot read the file: No such file or directory"},
      {{"edit", "{dir}/empty.mdl", "-e", "select 1", "-o", "{dir}/out.mdx"},
       "-e 1: select: the model has no geosets"},
      {{"edit", boxes_, "-e", "select 1", "-o", "{dir}/missing/out.mdx"},
       "{dir}/missing/out.mdx: cannot write the file: No such file or directory"},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const ToolRun run = Run(cases[i].Args);
    EXPECT_EQ(run.ExitCode, 1) << "case " << i;
    EXPECT_EQ(run.FirstErrorLine, Expand(cases[i].FirstErrorLine)) << "case " << i;
  }
  // This single check after the loop holds for all three cases, including the one whose commands
  // succeeded.
  EXPECT_FALSE(std::filesystem::exists(Path("out.mdx")));
}

TEST_F(EditToolTest, WrongOptionsGiveTheUsageLine) {
  // In order, the cases are: no IN; an option where IN should be; an unknown option; -e with no
  // value; -o with no value; a second IN; and -o given twice.
  const std::vector<std::string> cases[] = {
      {"edit"},
      {"edit", "-e", "select all"},
      {"edit", boxes_, "-x"},
      {"edit", boxes_, "-e"},
      {"edit", boxes_, "-o"},
      {"edit", boxes_, boxes_},
      {"edit", boxes_, "-o", "{dir}/a.mdx", "-o", "{dir}/b.mdx"},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const ToolRun run = Run(cases[i]);
    EXPECT_EQ(run.ExitCode, 2) << "case " << i;
    EXPECT_EQ(run.FirstErrorLine, kUsageLine) << "case " << i;
  }
}

TEST_F(EditToolTest, HelpListsEveryCommand) {
  const ToolRun run = Run({"edit", "--help"});
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_EQ(run.FirstErrorLine, "");
  EXPECT_TRUE(run.Out.starts_with(kUsageLine + "\n")) << run.Out;
  // Each command in EditCommands() has to appear as its name and arguments indented by two spaces,
  // with its summary on the next line indented by six. A command added to the table with no help
  // entry makes this test fail.
  for (const EditCommand& command : EditCommands()) {
    std::string line = "\n  " + std::string(command.Name);
    if (!command.Arguments.empty()) line += " " + std::string(command.Arguments);
    EXPECT_NE(run.Out.find(line + "\n      " + std::string(command.Summary) + "\n"),
              std::string::npos)
        << command.Name;
  }
}

TEST_F(EditToolTest, OptionsAndScriptsRunInTheOrderGiven) {
  // The script holds a comment line, a blank line, a line ending in CRLF and an indented comment.
  // Only "select-add 3" is a command.
  WriteScript("add.txt", "# the script's part\n\nselect-add 3\r\n   # indented comment\n");
  const ToolRun run =
      Run({"edit", boxes_, "-e", "select 2", "-f", "{dir}/add.txt", "-e", "print selection", "-f",
           "{dir}/add.txt", "-e", "select-add 1", "-e", "print selection"});
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_EQ(run.FirstErrorLine, "");
  // -f runs at its place among the -e options: "select 2" and then the script give "2 3". Running
  // the script again adds no second 3, and select-add 1 then gives "2 3 1". So the printed
  // selection keeps the order in which vertices were added.
  EXPECT_EQ(run.Out, "2 3\n2 3 1\n");
}

TEST_F(EditToolTest, ScriptErrorsNameTheScriptLine) {
  WriteScript("nudge.txt",
              "# nudge the first corner up\n"
              "\n"
              "select 1   # the corner\n"
              "move 0 0 1\n"
              "print undo\n"
              "\n"
              "move 0 0\n"
              "print undo\n");
  // The run stops at the failing line, so the second "print undo" never prints, and OUT is not
  // written.
  const ToolRun run = Run({"edit", boxes_, "-f", "{dir}/nudge.txt", "-o", "{dir}/out.mdx"});
  EXPECT_EQ(run.ExitCode, 1);
  EXPECT_EQ(run.Out, "undo 2 redo 0\n");
  EXPECT_EQ(run.FirstErrorLine,
            Expand("{dir}/nudge.txt:7: move: expected 3 arguments (DX DY DZ), got 2"));
  EXPECT_FALSE(std::filesystem::exists(Path("out.mdx")));
}

// Undo takes an edit back so exactly that the saved bytes equal the file
// opened; redo gives the bytes of the edit again.
TEST_F(EditToolTest, UndoneMoveSavesTheOriginalBytes) {
  // This test is skipped unless the corpus model is present.
  const std::string model =
      std::string(TARKEL_CORPUS_DIR) + "/mdx/Retera__ReterasModelStudio__MDXLib__PackHorse.mdx";
  if (!std::filesystem::exists(model)) TARKEL_SKIP_MISSING(model);
  const std::string original = ReadFile(model);

  const std::vector<std::string> move = {"select all", "move 10 0 0"};
  // Every variant starts with the same select-all and move. Only the lines that follow differ.
  const auto edit = [&](std::vector<std::string> commands) {
    commands.insert(commands.begin(), move.begin(), move.end());
    return SavedBytes(model, commands);
  };
  const std::string undone = edit({"undo"});
  const std::string redone = edit({"undo", "redo"});
  const std::string moved = edit({});

  // Opening this corpus model and undoing must reproduce the file's own bytes, not just the bytes
  // of some save of it.
  EXPECT_TRUE(undone == original);
  EXPECT_FALSE(redone == original);
  EXPECT_TRUE(redone == moved);
}

TEST_F(EditToolTest, ShownFramesAndUndoneSequenceEditsSaveTheSampleAsConverted) {
  const std::string sample = std::string(TARKEL_SAMPLE_DIR) + "/sample.mdl";
  // converted is sample.mdl saved as MDX with no commands. It is the reference, because the
  // sample's own file is MDL.
  const std::string converted = SavedBytes(sample, {});
  ASSERT_FALSE(converted.empty());
  ExpectBytesKept(
      sample, converted,
      {
          {{"module animation", "sequence Walk", "frame 2500", "module vertex"}, {}},
          {{"module animation", "sequence-set Walk end 9999"}, {"undo"}},
          {{"module animation", "sequence-new Run 4300 4800", "sequence-delete Stand"}, {"undo 2"}},
          {{"module animation", "sequence-set Death nonlooping off", "sequence-set Death rarity 3",
            "sequence-set Death movespeed 90", "sequence-set Death name Fall"},
           {"undo 4"}},
      });
}

// Each texture-map command on the sample, undone, saves the converted
// bytes; redone, the bytes the command alone saves.
TEST_F(EditToolTest, UndoneUvEditsSaveTheSampleAsConvertedAndRedoneAsEdited) {
  const std::string sample = std::string(TARKEL_SAMPLE_DIR) + "/sample.mdl";
  const std::string converted = SavedBytes(sample, {});
  ASSERT_FALSE(converted.empty());
  const std::vector<std::vector<std::string>> edits = {
      {"select all", "uv-move 0.25 0"},     {"select 1 2 3 7", "uv-scale 200 50"},
      {"select all", "uv-rotate 30"},       {"camera front", "select all", "uv-project"},
      {"texture-path Textures\\Other.blp"},
  };
  for (std::size_t i = 0; i < edits.size(); ++i) {
    std::vector<std::string> commands = edits[i];
    // edited must differ from converted, or undo would have nothing to prove.
    const std::string edited = SavedBytes(sample, commands);
    EXPECT_FALSE(edited == converted) << "case " << i;
    commands.push_back("undo");
    EXPECT_TRUE(SavedBytes(sample, commands) == converted) << "case " << i;
    commands.push_back("redo");
    EXPECT_TRUE(SavedBytes(sample, commands) == edited) << "case " << i;
  }
}

// The positions the animation editor shows at a frame are the ones
// export-obj writes for that frame: one posing, whoever asks.
// Not an edit, but the same tool: a texture written in a format the tool
// does not write says which ones it does.
TEST_F(EditToolTest, TextureOutputsOtherThanPngOrBlpAreNamed) {
  // Exit code 2 and the message come from OUT's .jpg extension. The test never creates x.blp.
  const ToolRun run = Run({"texture", "x.blp", "{dir}/out.jpg"});
  EXPECT_EQ(run.ExitCode, 2);
  EXPECT_NE(run.FirstErrorLine.find("OUT must end in .png or .blp"), std::string::npos)
      << run.FirstErrorLine;
}

// export-obj writes the Walk sequence at frame 2500. The editor is then set to the same sequence
// and frame, and the two sets of positions are compared vertex by vertex.
TEST_F(EditToolTest, TheEditorsPoseIsTheExportedOne) {
  const std::string sample = std::string(TARKEL_SAMPLE_DIR) + "/sample.mdl";
  const ToolRun run =
      Run({"export-obj", sample, "{dir}/walk.obj", "--sequence", "Walk", "--frame", "2500"});
  ASSERT_EQ(run.ExitCode, 0) << run.FirstErrorLine;
  std::vector<Vec3> exported;
  std::istringstream lines(ReadFile(Path("walk.obj")));
  for (std::string line; std::getline(lines, line);) {
    // Only lines starting with "v " are kept, that is, vertex positions. Lines starting "vt", "vn"
    // or "f" are skipped.
    if (line.rfind("v ", 0) != 0) continue;
    std::istringstream values(line.substr(2));
    Vec3 v;
    values >> v.x >> v.y >> v.z;
    exported.push_back(v);
  }

  Editor editor;
  ASSERT_TRUE(editor.Open(sample).Opened);
  editor.EnterAnimationEditor();
  const auto& sequences = editor.GetModel().Sequences;
  const auto walk = std::find_if(sequences.begin(), sequences.end(),
                                 [](const TSequence& s) { return s.Name == "Walk"; });
  ASSERT_NE(walk, sequences.end());
  // ChooseSequence takes the sequence's index in Sequences, found here by its name.
  ASSERT_TRUE(editor.ChooseSequence(static_cast<int32_t>(walk - sequences.begin())));
  ASSERT_TRUE(editor.SetFrame(2500));
  std::vector<Vec3> shown;
  // The geosets' posed vertices are concatenated in geoset order, which is the order the compare
  // below expects the exported "v " lines to follow.
  for (const std::vector<Vec3>& geoset : editor.Posed()) {
    shown.insert(shown.end(), geoset.begin(), geoset.end());
  }
  ASSERT_EQ(shown.size(), exported.size());
  ASSERT_NE(shown, editor.GetModel().Geosets.front().Vertices) << "the frame is posed";
  for (std::size_t i = 0; i < shown.size(); ++i) {
    for (std::size_t axis = 0; axis < 3; ++axis) {
      EXPECT_FLOAT_EQ(shown[i][axis], exported[i][axis]) << "vertex " << i << " axis " << axis;
    }
  }
}

// The corpus model is its own reference: ReadFile gives the bytes that every case must save.
TEST_F(EditToolTest, ShownFramesAndUndoneSequenceEditsSaveTheCorpusModelAsRead) {
  const std::string model =
      std::string(TARKEL_CORPUS_DIR) + "/mdx/Retera__ReterasModelStudio__MDXLib__PackHorse.mdx";
  if (!std::filesystem::exists(model)) TARKEL_SKIP_MISSING(model);
  ExpectBytesKept(
      model, ReadFile(model),
      {
          {{"module animation", "sequence \"Stand Ready\"", "frame 108000", "module vertex"}, {}},
          {{"module animation", "sequence-set \"Decay Bone\" start 177000", "sequence-delete Walk"},
           {"undo 2"}},
      });
}

// What `tarkel-cli info` lists under "Geosets:", each line without its
// number, and the count it gives under "Counts:".
struct GeosetListing {
  // Count stays at -1 when info prints no "  Geosets " count line.
  int Count = -1;
  std::vector<std::string> Lines;
};

GeosetListing ListedGeosets(const std::string& info) {
  GeosetListing listing;
  std::istringstream lines(info);
  bool inList = false;
  for (std::string line; std::getline(lines, line);) {
    // "  Geosets " is 10 characters long, so std::stoi reads the number after it. For example, "
    // Geosets 3" gives 3.
    if (line.starts_with("  Geosets ")) listing.Count = std::stoi(line.substr(10));
    // Any line without indentation starts a new section. The list is read only between the
    // "Geosets:" heading and the next unindented line.
    if (!line.starts_with("  ")) inList = line == "Geosets:";
    // Each entry is cut from the first space after index 2, which drops its number. For example, "
    // 2 Body" becomes " Body", keeping the leading space.
    if (inList && line.starts_with("  ")) listing.Lines.push_back(line.substr(line.find(' ', 2)));
  }
  return listing;
}

// Deleting geoset 2 leaves the others as info lists them; undo gives the
// unedited bytes (the corpus model's own, since it saves as read) and redo
// the bytes of the deletion, in MDX and in MDL.
TEST_F(EditToolTest, DeletedGeosetIsGoneAndUndoGivesTheUneditedBytes) {
  const std::string corpus =
      std::string(TARKEL_CORPUS_DIR) + "/mdx/AMISD666__War3ModelView__testmodel__BKL.mdx";
  struct Case {
    std::string Model;
    std::string Extension;
    bool SavesAsRead;
  };
  // The corpus model saves byte for byte as read, so its own file is the unedited reference. The
  // sample is saved as MDL, and the tool's save with no commands is its reference instead.
  const Case cases[] = {
      {corpus, ".mdx", true},
      {std::string(TARKEL_SAMPLE_DIR) + "/sample.mdl", ".mdl", false},
  };
  const std::vector<std::string> deletion = {"geoset 2", "delete-geoset"};
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    // A missing model skips its case, unless MissingFileFails says a missing file must make the
    // test fail.
    if (!std::filesystem::exists(c.Model)) {
      EXPECT_FALSE(testing::MissingFileFails(c.Model)) << "missing: " << c.Model;
      continue;
    }
    const std::string unedited =
        c.SavesAsRead ? ReadFile(c.Model) : SavedBytes(c.Model, {}, c.Extension);

    const std::string deleted = SavedBytes(c.Model, deletion, c.Extension);
    // info on the input is the expectation: the count less one, and without the second line, since
    // "geoset 2" chose the second geoset. For example, the lines A, B, C should become A, C.
    GeosetListing want = ListedGeosets(Run({"info", c.Model}).Out);
    ASSERT_GE(want.Count, 2) << "case " << i;
    --want.Count;
    want.Lines.erase(want.Lines.begin() + 1);
    // saved.mdx (or saved.mdl) still holds the deletion from SavedBytes above. The info run on the
    // input in between writes nothing to it.
    const GeosetListing have = ListedGeosets(Run({"info", Path("saved" + c.Extension)}).Out);
    EXPECT_EQ(have.Count, want.Count) << "case " << i;
    EXPECT_EQ(have.Lines, want.Lines) << "case " << i;

    std::vector<std::string> undone = deletion;
    undone.push_back("undo");
    EXPECT_TRUE(SavedBytes(c.Model, undone, c.Extension) == unedited) << "case " << i;
    undone.push_back("redo");
    EXPECT_TRUE(SavedBytes(c.Model, undone, c.Extension) == deleted) << "case " << i;
    // The deletion must change the bytes, or the undo check above would prove nothing.
    EXPECT_FALSE(deleted == unedited) << "case " << i;
  }
}

}  // namespace
}  // namespace tarkel::cli
