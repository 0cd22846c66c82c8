// Each rule of the checker against a small model that breaks it, and the
// sound model it starts from, which breaks none.

#include "check/model_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "broken_models.h"

namespace tarkel {
namespace {

std::string Listed(const std::vector<Finding>& findings) {
  std::string text;
  for (const Finding& f : findings) {
    text += std::string(f.Rule) + " | " + f.Place + " | " + f.Message + "\n";
  }
  return text;
}

CheckContext ContextFor(const testing::BrokenModel& broken) {
  CheckContext context;
  context.TextureFound = [missing = broken.TexturesMissing](const TTexture&) { return !missing; };
  return context;
}

TEST(ModelCheckTest, TheSoundModelBreaksNoRule) {
  const std::vector<Finding> findings =
      CheckModel(testing::SoundModel(), ContextFor(testing::BrokenModel{}));
  EXPECT_TRUE(findings.empty()) << Listed(findings);
}

TEST(ModelCheckTest, EachBreachIsFoundAtItsPlaceWithItsRulesSeverity) {
  for (const testing::BrokenModel& broken : testing::BrokenModels()) {
    SCOPED_TRACE(broken.Rule);
    Model model = testing::SoundModel();
    broken.Break(model);
    const std::vector<Finding> findings = CheckModel(model, ContextFor(broken));
    const auto found = std::find_if(findings.begin(), findings.end(), [&](const Finding& f) {
      return f.Rule == broken.Rule && f.Place == broken.Place;
    });
    ASSERT_NE(found, findings.end()) << Listed(findings);
    const CheckRule* rule = FindCheckRule(broken.Rule);
    ASSERT_NE(rule, nullptr);
    EXPECT_EQ(found->Level, rule->Level);
    EXPECT_FALSE(found->Message.empty());
    EXPECT_EQ(HasErrors(findings),
              std::any_of(findings.begin(), findings.end(),
                          [](const Finding& f) { return f.Level == Severity::Error; }));
  }
}

TEST(ModelCheckTest, EveryRuleHasABrokenModelAndAUniqueId) {
  std::set<std::string> covered;
  for (const testing::BrokenModel& broken : testing::BrokenModels()) covered.insert(broken.Rule);
  std::set<std::string_view> ids;
  for (const CheckRule& rule : CheckRules()) {
    EXPECT_TRUE(ids.insert(rule.Id).second) << rule.Id << " is listed twice";
    EXPECT_EQ(covered.count(std::string(rule.Id)), 1u) << rule.Id << " has no broken model";
    EXPECT_FALSE(rule.Description.empty()) << rule.Id;
  }
  EXPECT_GE(ids.size(), 40u);
}

TEST(ModelCheckTest, WithoutATextureLookupNoTextureIsReportedMissing) {
  const std::vector<Finding> findings = CheckModel(testing::SoundModel(), CheckContext{});
  EXPECT_TRUE(findings.empty()) << Listed(findings);
}

// A cycle that a node only leads into is reported for the nodes on it, not
// for the one that hangs below it.
TEST(ModelCheckTest, ANodeBelowACycleIsNotPartOfIt) {
  Model model = testing::SoundModel();
  testing::AddNode(model, model.Helpers, "A").Node.Parent = 2;
  testing::AddNode(model, model.Helpers, "B").Node.Parent = 1;
  model.Bones[0].Node.Parent = 1;
  std::set<std::string> places;
  for (const Finding& f : CheckModel(model, {})) {
    if (f.Rule == "node-parent-cycle") places.insert(f.Place);
  }
  EXPECT_EQ(places, (std::set<std::string>{"helper \"A\"", "helper \"B\""}));
}

}  // namespace
}  // namespace tarkel
