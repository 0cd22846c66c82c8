// Each fix through `tarkel-cli edit`'s check-fix line on the model that
// breaks its rule: the rule's findings go, the fix is one undo step, undo
// saves the unedited bytes and redo the fixed ones.

#include "check/check_fixes.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "broken_models.h"
#include "check/model_check.h"
#include "cli/edit_commands.h"
#include "cli/refused_commands.h"
#include "cli/tool_process.h"
#include "corpus_files.h"
#include "temp_folder.h"

namespace tarkel {
namespace {

class CheckFixesTest : public testing::TempFolderTest {
 protected:
  std::string Saved(const std::string& name) {
    const std::string path = Path(name);
    EXPECT_FALSE(editor_.SaveAs(path));
    return testing::ReadFile(path);
  }
  std::size_t Count(std::string_view rule) {
    const std::vector<Finding> findings = CheckModel(editor_.GetModel(), {});
    return static_cast<std::size_t>(std::count_if(
        findings.begin(), findings.end(), [&](const Finding& f) { return f.Rule == rule; }));
  }
  Editor editor_;
};

TEST_F(CheckFixesTest, EachFixMendsItsRuleInOneUndoStep) {
  std::size_t fixes = 0;
  for (const testing::BrokenModel& broken : testing::BrokenModels()) {
    if (FindCheckFix(broken.Rule) == nullptr) continue;
    SCOPED_TRACE(broken.Rule);
    ++fixes;
    Model model = testing::SoundModel();
    broken.Break(model);
    const std::string path = testing::WriteModel(model, Path("broken.mdx"));
    ASSERT_TRUE(editor_.Open(path).Opened);
    ASSERT_GT(Count(broken.Rule), 0u);
    const std::string unedited = Saved("unedited.mdx");
    const std::size_t steps = editor_.History().UndoDepth();
    const std::string text = "check-fix " + broken.Rule;
    const std::string_view line = text;
    testing::RunSucceeding(editor_, std::span(&line, 1));
    EXPECT_EQ(editor_.History().UndoDepth(), steps + 1);
    EXPECT_EQ(Count(broken.Rule), 0u);
    const std::string fixed = Saved("fixed.mdx");
    EXPECT_NE(fixed, unedited);
    ASSERT_TRUE(editor_.Undo());
    EXPECT_EQ(Saved("undone.mdx"), unedited);
    ASSERT_TRUE(editor_.Redo());
    EXPECT_EQ(Saved("redone.mdx"), fixed);
  }
  EXPECT_EQ(fixes, CheckFixes().size());
}

// The corpus models whose findings a fix mends, each fix on the model as
// read: its findings go, and undo saves the bytes saved before it.
TEST_F(CheckFixesTest, FixesOnCorpusModelsMendAndUndoToTheSavedBytes) {
  std::size_t applied = 0;
  for (const char* kind : {"mdx", "mdl"}) {
    for (const auto& file : testing::CorpusFiles(kind)) {
      SCOPED_TRACE(file.filename().string());
      if (!editor_.Open(file.string()).Opened) continue;  // refused, or without geosets
      const std::string extension = std::string(".") + kind;
      for (const CheckFix& fix : CheckFixes()) {
        if (Count(fix.Rule) == 0) continue;
        SCOPED_TRACE(fix.Rule);
        const std::string before = Saved("before" + extension);
        if (editor_.ApplyCheckFix(fix.Rule) == EditNotice::NothingDone) {
          // Only sequences that start on one frame cannot be clamped apart.
          EXPECT_EQ(fix.Rule, "sequence-overlap");
          continue;
        }
        ++applied;
        EXPECT_EQ(Count(fix.Rule), 0u);
        ASSERT_TRUE(editor_.Undo());
        EXPECT_EQ(Saved("undone" + extension), before);
        ASSERT_TRUE(editor_.Redo());
      }
    }
  }
  if (testing::CorpusFiles("mdx").empty()) GTEST_SKIP() << "the corpus is absent";
  EXPECT_GT(applied, 0u);
}

TEST_F(CheckFixesTest, RemovingUnusedTexturesRenumbersEveryReference) {
  Model model = testing::SoundModel();
  // Texture 0 unused; texture 1 drawn by the layer, 2 by a texture track
  // and the emitter.
  model.Textures.insert(model.Textures.begin(), TTexture{"Textures\\Unused.blp"});
  model.Textures.push_back({"Textures\\Later.blp"});
  model.Materials[0].Layers[0].TextureID = 1;
  TController ids(kDontInterp, 1);
  ids.AppendKey({0, {1}});
  ids.AppendKey({100, {2}});
  model.Controllers.push_back(ids);
  model.Materials[0].Layers[0].TextureTrack = 1;
  model.Materials[0].Layers[0].TextureStatic = false;
  testing::AddEmitter2(model).TextureID = 2;
  ASSERT_TRUE(FindCheckFix("texture-unused")->Apply(model));
  ASSERT_EQ(model.Textures.size(), 2u);
  EXPECT_EQ(model.Textures[0].Image, "Textures\\Box.blp");
  EXPECT_EQ(model.Materials[0].Layers[0].TextureID, 0);
  EXPECT_EQ(model.Controllers[1].Value(0)[0], 0);
  EXPECT_EQ(model.Controllers[1].Value(1)[0], 1);
  EXPECT_EQ(model.ParticleEmitters2[0].TextureID, 1);
  EXPECT_FALSE(FindCheckFix("texture-unused")->Apply(model));
}

TEST_F(CheckFixesTest, ClampingEndsEachSequenceBeforeTheNext) {
  struct Case {
    std::vector<TSequence> Sequences;
    std::vector<int32_t> Ends;  // after the fix, in model order
  };
  const Case cases[] = {
      {{testing::Sequence("Stand", 0, 1000), testing::Sequence("Walk", 800, 1500)}, {799, 1500}},
      // Given out of order; one long sequence over two others.
      {{testing::Sequence("B", 500, 600), testing::Sequence("A", 0, 2000),
        testing::Sequence("C", 550, 700)},
       {549, 499, 700}},
      // Starting together: nothing to clamp to.
      {{testing::Sequence("A", 0, 100), testing::Sequence("B", 0, 200)}, {100, 200}},
  };
  for (const Case& c : cases) {
    Model model = testing::SoundModel();
    model.Sequences = c.Sequences;
    FindCheckFix("sequence-overlap")->Apply(model);
    std::vector<int32_t> ends;
    for (const TSequence& s : model.Sequences) ends.push_back(s.IntervalEnd);
    EXPECT_EQ(ends, c.Ends);
  }
}

TEST_F(CheckFixesTest, ARuleWithoutAFixIsRefusedByName) {
  Model model = testing::SoundModel();
  ASSERT_TRUE(editor_.Open(testing::WriteModel(model, Path("sound.mdx"))).Opened);
  const testing::RefusedCommand cases[] = {
      {{}, "check-fix pivot-missing", "check-fix: rule \"pivot-missing\" offers no fix"},
      {{}, "check-fix no-such-rule", "check-fix: no rule is called \"no-such-rule\""},
      {{}, "check-fix keys-unsorted", "check-fix: nothing to fix for \"keys-unsorted\""},
  };
  testing::ExpectRefusedWithoutTrace(editor_, Path("sound.mdx"), cases);
}

}  // namespace
}  // namespace tarkel
