// Every corpus model checked: the files the game loads break no error-level
// rule, and the fixtures made broken on purpose break exactly the rules
// written down here. Files the readers refuse are counted as refused.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "check/model_check.h"
#include "corpus_files.h"
#include "corpus_models.h"
#include "formats/model_files.h"

namespace tarkel {
namespace {

using RuleSet = std::set<std::string>;

// The error-level rules each broken file breaks. The converter fixtures of
// war3mdlx and the wc3lib fragments hold nodes without pivot points and
// references into nothing, on purpose; HiveWE's parent cycle likewise. Its
// global sequence overrun is a warning only: the game loops such a track.
const std::map<std::string, RuleSet> kBrokenOnPurpose = {
    {"zengfanfan__war3mdlx__test__attachment.mdx", {"pivot-missing"}},
    {"zengfanfan__war3mdlx__test__bone.mdx", {"node-parent-out-of-range", "pivot-missing"}},
    {"zengfanfan__war3mdlx__test__camera.mdx", {"global-sequence-out-of-range"}},
    {"zengfanfan__war3mdlx__test__collision.mdx", {"pivot-missing"}},
    {"zengfanfan__war3mdlx__test__eventobj.mdx", {"pivot-missing"}},
    {"zengfanfan__war3mdlx__test__geoanim.mdx", {"geoset-animation-geoset-out-of-range"}},
    {"zengfanfan__war3mdlx__test__helper.mdx",
     {"global-sequence-out-of-range", "node-parent-out-of-range", "pivot-missing"}},
    {"zengfanfan__war3mdlx__test__light.mdx", {"pivot-missing"}},
    {"zengfanfan__war3mdlx__test__material.mdx",
     {"global-sequence-out-of-range", "layer-texture-animation-out-of-range",
      "layer-texture-out-of-range", "texture-track-value-out-of-range"}},
    {"zengfanfan__war3mdlx__test__particle_emitter.mdx", {"pivot-missing"}},
    {"zengfanfan__war3mdlx__test__particle_emitter2.mdx",
     {"emitter-texture-out-of-range", "emitter2-rows-columns-zero", "pivot-missing"}},
    {"zengfanfan__war3mdlx__test__ribbon_emitter.mdx",
     {"pivot-missing", "ribbon-material-out-of-range"}},
    {"zengfanfan__war3mdlx__test__texanim.mdx", {"global-sequence-out-of-range"}},
    {"stijnherfst__HiveWE__tests__fixtures__mdl__parent_cycle_v800.mdl", {"node-parent-cycle"}},
    {"tdauth__wc3lib__src__mdlx__test__interpolation__geosetanim.mdl",
     {"geoset-animation-geoset-out-of-range"}},
    {"tdauth__wc3lib__src__mdlx__test__mdl__bones.mdl",
     {"global-sequence-out-of-range", "pivot-missing"}},
    {"tdauth__wc3lib__src__mdlx__test__mdl__lights.mdl", {"pivot-missing"}},
    {"zengfanfan__war3mdlx__test__attachment.mdl", {"node-parent-out-of-range", "pivot-missing"}},
    {"zengfanfan__war3mdlx__test__bone.mdl", {"node-parent-out-of-range", "pivot-missing"}},
    {"zengfanfan__war3mdlx__test__camera.mdl", {"global-sequence-out-of-range"}},
    {"zengfanfan__war3mdlx__test__collision.mdl", {"pivot-missing"}},
    {"zengfanfan__war3mdlx__test__eventobj.mdl", {"pivot-missing"}},
    {"zengfanfan__war3mdlx__test__geoanim.mdl", {"geoset-animation-geoset-out-of-range"}},
    {"zengfanfan__war3mdlx__test__helper.mdl",
     {"global-sequence-out-of-range", "node-parent-out-of-range", "pivot-missing"}},
    {"zengfanfan__war3mdlx__test__light.mdl", {"pivot-missing"}},
    {"zengfanfan__war3mdlx__test__particle_emitter.mdl", {"pivot-missing"}},
    {"zengfanfan__war3mdlx__test__particle_emitter2.mdl",
     {"emitter-texture-out-of-range", "pivot-missing"}},
    {"zengfanfan__war3mdlx__test__ribbon_emitter.mdl",
     {"pivot-missing", "ribbon-material-out-of-range"}},
    {"zengfanfan__war3mdlx__test__texanim.mdl", {"global-sequence-out-of-range"}},
};

// Reads every corpus file of both kinds. A file that ReadAsListed turns down is counted as
// refused. Every other file is checked with an empty context, and its error-level rule names are
// compared, as a set, with its entry in kBrokenOnPurpose.
TEST(CheckCorpusTest, OnlyTheFilesBrokenOnPurposeBreakErrorRules) {
  std::size_t checked = 0;
  std::size_t refused = 0;
  std::set<std::string> seen;
  for (const char* kind : {"mdx", "mdl"}) {
    for (const auto& file : testing::CorpusFiles(kind)) {
      const std::string name = file.filename().string();
      SCOPED_TRACE(name);
      const auto read = ReadModelFile(file.string());
      // A false result from ReadAsListed counts the file as refused and skips its check, so a
      // refused file never adds to seen.
      if (!testing::ReadAsListed(file, read)) {
        ++refused;
        continue;
      }
      ++checked;
      // seen lets the final loop prove that each file listed as broken was actually read and
      // checked, not merely listed.
      seen.insert(name);
      RuleSet errors;
      // Warnings and notes are dropped. Rule ids are copied into strings so the set can hold them
      // once the findings are gone.
      for (const Finding& finding : CheckModel(read->Value, {})) {
        if (finding.Level == Severity::Error) errors.insert(std::string(finding.Rule));
      }
      const auto broken = kBrokenOnPurpose.find(name);
      // A file missing from the map must raise no error at all. A listed file must raise exactly
      // its listed rules, no more and no fewer, because the sets are compared for equality.
      EXPECT_EQ(errors, broken == kBrokenOnPurpose.end() ? RuleSet{} : broken->second);
    }
  }
  // The skip comes after the loops and applies only when no file at all was found, so an absent
  // corpus is not reported as a failure of the counts below.
  if (checked + refused == 0) GTEST_SKIP() << "the corpus is absent";
  // The refused count must equal the size of kRefusedCorpusModels, so a reader that starts
  // refusing or accepting another file is caught.
  EXPECT_EQ(refused, testing::kRefusedCorpusModels.size());
  // A name listed here but refused or gone from the corpus has a seen count of 0 and fails here.
  for (const auto& [name, rules] : kBrokenOnPurpose) {
    EXPECT_EQ(seen.count(name), 1u) << name << " is expected in the corpus";
  }
}

}  // namespace
}  // namespace tarkel
