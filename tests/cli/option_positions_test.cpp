// tarkel-cli reads its options wherever they stand: before, between or after
// the paths, with the same result as in the order the usage line shows.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cli/tool_process.h"
#include "edit/test_models.h"
#include "temp_folder.h"
#include "textures/texture_fixtures.h"

namespace tarkel {
namespace {

using testing::ReadFile;
using testing::ToolRun;

// `time` measures afresh on every run: its microseconds column is dropped.
std::string WithoutTimes(const std::string& out) {
  // Drops the third tab-separated column of each line, so "a\tb\t123\tc\n" becomes "a\tb\tc\n";
  // lines with fewer than three tabs are kept as they are.
  std::string kept;
  std::size_t start = 0;
  while (start < out.size()) {
    std::size_t end = out.find('\n', start);
    // The newline stays with its line, and a last line without one runs to the end of the output.
    end = end == std::string::npos ? out.size() : end + 1;
    std::string line = out.substr(start, end - start);
    // With no tab at all, find returns npos and npos + 1 wraps to 0, so the search from 0 also
    // finds nothing and the line is kept.
    const std::size_t second = line.find('\t', line.find('\t') + 1);
    const std::size_t third = second == std::string::npos ? second : line.find('\t', second + 1);
    // Erasing from the second tab up to the third removes the column together with the tab before
    // it.
    if (third != std::string::npos) line.erase(second, third - second);
    kept += line;
    start = end;
  }
  return kept;
}

// Each test gets boxes.mdl and select.txt, an edit script of one line that the `-f` option of the
// edit cases reads.
class OptionPositions : public testing::TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    boxes_ = testing::WriteModel(testing::BoxModel(2), Path("boxes.mdl"));
    ASSERT_FALSE(boxes_.empty());
    // `select-add 3` adds to the selection that `-e "select 2"` makes before it, so the order in
    // which `-e` and `-f` are read shows in `print selection`.
    std::ofstream(Path("select.txt"), std::ios::binary) << "select-add 3\n";
  }

  // "{dir}" in a word stands for the test's folder.
  std::vector<std::string> Expand(std::vector<std::string> args) const {
    for (std::string& word : args) {
      // Every "{dir}" in a word is replaced, 5 being its length, before the words reach the tool.
      for (std::size_t at; (at = word.find("{dir}")) != std::string::npos;) {
        word.replace(at, 5, folder_.string());
      }
    }
    return args;
  }

  // The run, and the bytes it wrote to `written` (removed before the run),
  // if the case names a file.
  std::pair<ToolRun, std::string> Run(const std::vector<std::string>& args,
                                      const std::string& written) const {
    // The file is removed before each run, so bytes left by the in-order run cannot pass for those
    // of the moved run.
    if (!written.empty()) std::filesystem::remove(Path(written));
    const ToolRun run = testing::RunTool(Expand(args), folder_);
    // A case that names no file gets an empty string for both runs.
    return {run, written.empty() ? std::string() : ReadFile(Path(written))};
  }

  std::string boxes_;
  const std::string sample_ = std::string(TARKEL_SAMPLE_DIR) + "/sample.mdl";
};

// Each case runs the same command twice, in the usage order and with the options moved, and the
// two runs must agree on exit code, output, first error line and written bytes.
TEST_F(OptionPositions, OptionsAnywhereDoWhatTheyDoInTheUsageOrder) {
  // The skin is the input of the `blp2to1` case.
  std::ofstream(Path("skin.blp"), std::ios::binary)
      << fixtures::Blp2File(1, 0, 0, 2, 1, std::string("\x01\x02", 2));
  struct Case {
    std::vector<std::string> InOrder;
    std::vector<std::string> Moved;
    std::string Written;  // a file both runs write, in the test's folder
  };
  // gone.mpq is never created, yet both `info` runs must exit with 0; the second case also shows
  // `--data=PATH` reading as `--data PATH`.
  const Case cases[] = {
      {{"info", "--data", "{dir}/gone.mpq", boxes_},
       {"info", boxes_, "--data", "{dir}/gone.mpq"},
       ""},
      {{"info", "--data", "{dir}/a.mpq", "--data", "{dir}/b", sample_},
       {"info", "--data={dir}/a.mpq", sample_, "--data", "{dir}/b"},
       ""},
      {{"time", "--repeat", "2", sample_, boxes_}, {"time", sample_, "--repeat", "2", boxes_}, ""},
      {{"time", "--repeat", "1", boxes_}, {"time", boxes_, "--repeat", "1"}, ""},
      {{"export-obj", sample_, "{dir}/walk.obj", "--sequence", "Walk", "--frame", "2500"},
       {"export-obj", "--frame", "2500", sample_, "--sequence", "Walk", "{dir}/walk.obj"},
       "walk.obj"},
      {{"blp2to1", "-o", "{dir}/out.blp", "{dir}/skin.blp"},
       {"blp2to1", "{dir}/skin.blp", "-o", "{dir}/out.blp"},
       "out.blp"},
      {{"edit", boxes_, "-o", "{dir}/out.mdx", "-e", "select 2", "-f", "{dir}/select.txt", "-e",
        "move 1 0 0", "-e", "print selection"},
       {"edit", "-e", "select 2", "-o", "{dir}/out.mdx", "-f", "{dir}/select.txt", boxes_, "-e",
        "move 1 0 0", "-e", "print selection"},
       "out.mdx"},
      // `--` ends the options: what follows is a path even where an option
      // could stand.
      {{"convert", boxes_, "{dir}/out.mdx"}, {"convert", "--", boxes_, "{dir}/out.mdx"}, "out.mdx"},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    // Both runs write the same file name, removed before each of them.
    const auto [inOrder, inOrderBytes] = Run(cases[i].InOrder, cases[i].Written);
    const auto [moved, movedBytes] = Run(cases[i].Moved, cases[i].Written);
    EXPECT_EQ(inOrder.ExitCode, 0) << "case " << i << ": " << inOrder.FirstErrorLine;
    EXPECT_EQ(moved.ExitCode, 0) << "case " << i << ": " << moved.FirstErrorLine;
    EXPECT_EQ(WithoutTimes(moved.Out), WithoutTimes(inOrder.Out)) << "case " << i;
    EXPECT_EQ(moved.FirstErrorLine, inOrder.FirstErrorLine) << "case " << i;
    EXPECT_TRUE(movedBytes == inOrderBytes) << "case " << i;
    if (!cases[i].Written.empty()) {
      // Without this check, two runs that each failed to write the file would compare as equal.
      EXPECT_FALSE(inOrderBytes.empty()) << "case " << i;
    }
  }
}

// Values are read strictly wherever the option stands, and an option
// without its value is wrong at the end as anywhere.
TEST_F(OptionPositions, WrongValuesGiveTheUsageLine) {
  // Every case must exit with 2 and print the usage line of its command: a value that is not a
  // whole number, or is negative, a repeated `--repeat`, an option with no value at the end, an
  // empty `--data` or path, a second input next to `-o`, and an option the command does not take.
  const std::string time = "usage: tarkel-cli time [--repeat N] FILE...";
  const std::string exportObj =
      "usage: tarkel-cli export-obj MODEL OUT.obj [--sequence NAME] [--frame N]";
  struct Case {
    std::vector<std::string> Args;
    std::string UsageLine;
  };
  const Case cases[] = {
      {{"time", "--repeat", "many", boxes_}, time},
      {{"time", boxes_, "--repeat", "010x"}, time},
      {{"time", boxes_, "--repeat", "-1"}, time},
      {{"time", boxes_, "--repeat", "1", "--repeat", "2"}, time},
      {{"time", boxes_, "--repeat"}, time},
      {{"export-obj", sample_, "{dir}/x.obj", "--frame", "1e3"}, exportObj},
      {{"export-obj", "--frame", "2500", sample_}, exportObj},
      {{"export-obj", sample_, "{dir}/x.obj", "--sequence"}, exportObj},
      {{"info", boxes_, "--data"}, "usage: tarkel-cli info [--data PATH]... FILE"},
      {{"info", boxes_, "--data", ""}, "usage: tarkel-cli info [--data PATH]... FILE"},
      {{"blp2to1", "{dir}/skin.blp", "-o"}, "usage: tarkel-cli blp2to1 [-o OUT] FILE..."},
      {{"blp2to1", "{dir}/a.blp", "-o", "{dir}/out.blp", "{dir}/b.blp"},
       "usage: tarkel-cli blp2to1 [-o OUT] FILE..."},
      {{"convert", "", "{dir}/out.mdx"}, "usage: tarkel-cli convert IN OUT [--to-version 800]"},
      {{"texture", "{dir}/a.blp", "{dir}/b.png", "--size", "2"},
       "usage: tarkel-cli texture IN OUT"},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const ToolRun run = testing::RunTool(Expand(cases[i].Args), folder_);
    // Exit code 2 is checked apart from the message, so a refusal that prints the right line with
    // another code still fails.
    EXPECT_EQ(run.ExitCode, 2) << "case " << i;
    EXPECT_EQ(run.FirstErrorLine, cases[i].UsageLine) << "case " << i;
  }
}

}  // namespace
}  // namespace tarkel
