// tarkel-cli edit run as a process: options, exit codes, the error line,
// scripts, and the bytes it saves.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/edit_commands.h"
#include "edit/test_models.h"
#include "temp_folder.h"

namespace tarkel::cli {
namespace {

const std::string kUsageLine = "usage: tarkel-cli edit IN [-o OUT] [-e COMMAND | -f SCRIPT]...";

struct ToolRun {
  int ExitCode = -1;
  std::string Out;
  std::string FirstErrorLine;
};

std::string ShellQuoted(const std::string& word) {
  std::string quoted = "'";
  for (const char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

class EditToolTest : public testing::TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    boxes_ = testing::WriteModel(testing::BoxModel(2), Path("boxes.mdl"));
    ASSERT_FALSE(boxes_.empty());
  }

  // "{dir}" in a word stands for the test's folder.
  std::string Expand(std::string word) const {
    for (std::size_t at; (at = word.find("{dir}")) != std::string::npos;) {
      word.replace(at, 5, folder_.string());
    }
    return word;
  }

  ToolRun Run(const std::vector<std::string>& args) const {
    std::string command = ShellQuoted(TARKEL_CLI);
    for (const std::string& arg : args) command += " " + ShellQuoted(Expand(arg));
    const std::string out = Path("stdout.txt");
    const std::string err = Path("stderr.txt");
    command += " >" + ShellQuoted(out) + " 2>" + ShellQuoted(err);
    const int status = std::system(command.c_str());
    ToolRun run;
    if (WIFEXITED(status)) run.ExitCode = WEXITSTATUS(status);
    run.Out = ReadFile(out);
    const std::string errors = ReadFile(err);
    run.FirstErrorLine = errors.substr(0, errors.find('\n'));
    return run;
  }

  void WriteScript(const std::string& name, const std::string& text) const {
    std::ofstream(Path(name), std::ios::binary) << text;
  }

  std::string boxes_;
};

TEST_F(EditToolTest, ExitCodesAndTheErrorLine) {
  struct Case {
    std::vector<std::string> Args;
    int ExitCode;
    std::string FirstErrorLine;
  };
  const Case cases[] = {
      {{"-e", "select all", "-e", "move 1 0 0", "-e", "save {dir}/early.mdl"}, 0, ""},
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
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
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

TEST_F(EditToolTest, ModelsThatCannotBeEditedOrSaved) {
  ASSERT_FALSE(testing::WriteModel(testing::BoxModel(0), Path("empty.mdl")).empty());
  struct Case {
    std::vector<std::string> Args;
    std::string FirstErrorLine;
  };
  const Case cases[] = {
      {{"edit", "{dir}/absent.mdl", "-o", "{dir}/out.mdx"},
       "{dir}/absent.mdl: cannot read the file: No such file or directory"},
      {{"edit", "{dir}/empty.mdl", "-o", "{dir}/out.mdx"},
       "{dir}/empty.mdl: the model has no geosets; nothing to edit"},
      {{"edit", boxes_, "-e", "select 1", "-o", "{dir}/missing/out.mdx"},
       "{dir}/missing/out.mdx: cannot write the file: No such file or directory"},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const ToolRun run = Run(cases[i].Args);
    EXPECT_EQ(run.ExitCode, 1) << "case " << i;
    EXPECT_EQ(run.FirstErrorLine, Expand(cases[i].FirstErrorLine)) << "case " << i;
  }
  EXPECT_FALSE(std::filesystem::exists(Path("out.mdx")));
}

TEST_F(EditToolTest, WrongOptionsGiveTheUsageLine) {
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
  for (const EditCommand& command : EditCommands()) {
    std::string line = "\n  " + std::string(command.Name);
    if (!command.Arguments.empty()) line += " " + std::string(command.Arguments);
    EXPECT_NE(run.Out.find(line + "\n      " + std::string(command.Summary) + "\n"),
              std::string::npos)
        << command.Name;
  }
}

TEST_F(EditToolTest, OptionsAndScriptsRunInTheOrderGiven) {
  WriteScript("add.txt", "# the script's part\n\nselect-add 3\r\n   # indented comment\n");
  const ToolRun run =
      Run({"edit", boxes_, "-e", "select 2", "-f", "{dir}/add.txt", "-e", "print selection", "-f",
           "{dir}/add.txt", "-e", "select-add 1", "-e", "print selection"});
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_EQ(run.FirstErrorLine, "");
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
  const std::string model =
      std::string(TARKEL_CORPUS_DIR) + "/mdx/Retera__ReterasModelStudio__MDXLib__PackHorse.mdx";
  if (!std::filesystem::exists(model)) GTEST_SKIP() << "no corpus at " << TARKEL_CORPUS_DIR;
  const std::string original = ReadFile(model);

  const std::vector<std::string> move = {"-e", "select all", "-e", "move 10 0 0"};
  const auto edit = [&](const std::string& out, std::vector<std::string> commands) {
    std::vector<std::string> args = {"edit", model, "-o", Path(out)};
    args.insert(args.end(), move.begin(), move.end());
    args.insert(args.end(), commands.begin(), commands.end());
    const ToolRun run = Run(args);
    EXPECT_EQ(run.ExitCode, 0) << run.FirstErrorLine;
    return ReadFile(Path(out));
  };
  const std::string undone = edit("undone.mdx", {"-e", "undo"});
  const std::string redone = edit("redone.mdx", {"-e", "undo", "-e", "redo"});
  const std::string moved = edit("moved.mdx", {});

  EXPECT_TRUE(undone == original);
  EXPECT_FALSE(redone == original);
  EXPECT_TRUE(redone == moved);
}

}  // namespace
}  // namespace tarkel::cli
