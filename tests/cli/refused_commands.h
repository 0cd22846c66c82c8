#pragma once

// Running `tarkel-cli edit` lines in tests. A command that is refused must
// say why and leave no trace: nothing printed, the model, the selection and
// both history depths as they were.

#include <gtest/gtest.h>

#include <fstream>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/edit_commands.h"
#include "edit/editor.h"

namespace tarkel::testing {

// Runs lines that must succeed; what they printed.
inline std::string RunSucceeding(Editor& editor, std::span<const std::string_view> lines) {
  std::ostringstream out;
  for (const std::string_view line : lines) {
    EXPECT_EQ(cli::RunEditLine(editor, line, out), std::nullopt) << line;
  }
  return out.str();
}

// The model at `model` after `lines`, saved as MDX at `saved`: its bytes.
inline std::string SavedAfter(const std::string& model, std::span<const std::string_view> lines,
                              const std::string& saved) {
  Editor editor;
  EXPECT_TRUE(editor.Open(model).Opened) << model;
  RunSucceeding(editor, lines);
  EXPECT_EQ(editor.SaveAs(saved), std::nullopt) << saved;
  std::ifstream file(saved, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

struct RefusedCommand {
  std::vector<std::string_view> Before;  // lines that succeed first
  std::string_view Line;
  std::string Error;
};

// Each case on the model at `path`, opened afresh.
inline void ExpectRefusedWithoutTrace(Editor& editor, const std::string& path,
                                      std::span<const RefusedCommand> cases) {
  for (std::size_t i = 0; i < cases.size(); ++i) {
    ASSERT_TRUE(editor.Open(path).Opened);
    std::ostringstream out;
    for (const std::string_view line : cases[i].Before) {
      ASSERT_EQ(cli::RunEditLine(editor, line, out), std::nullopt) << "case " << i << ": " << line;
    }
    const Model model = editor.GetModel();
    const VertexSelection selection = editor.Selection();
    const std::size_t undoDepth = editor.History().UndoDepth();
    const std::size_t redoDepth = editor.History().RedoDepth();

    EXPECT_EQ(cli::RunEditLine(editor, cases[i].Line, out), cases[i].Error) << "case " << i;
    EXPECT_EQ(out.str(), "") << "case " << i;
    EXPECT_TRUE(editor.GetModel() == model) << "case " << i;
    EXPECT_EQ(editor.Selection(), selection) << "case " << i;
    EXPECT_EQ(editor.History().UndoDepth(), undoDepth) << "case " << i;
    EXPECT_EQ(editor.History().RedoDepth(), redoDepth) << "case " << i;
  }
}

}  // namespace tarkel::testing
