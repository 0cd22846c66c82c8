// Where a record's tracks end: never past its chunk, and what a record holds
// after its tracks is kept. Files that once read but saved into something
// that did not read back are here, each saved in both formats and read again.

#include <gtest/gtest.h>

#include "formats/mdl/mdl_reader.h"
#include "formats/mdl/mdl_writer.h"
#include "formats/mdx/mdx_reader.h"
#include "formats/mdx/mdx_test_support.h"
#include "formats/mdx/mdx_writer.h"
#include "missing_files.h"
#include "model/file_io.h"

namespace tarkel {
namespace {

using mdx_test::Bytes;
using mdx_test::FirstDifference;
using mdx_test::MdxFile;
using mdx_test::NodeHeader;
using mdx_test::Track;
using mdx_test::TriangleGeosets;

// A light's fields after its node header.
Bytes LightFields() {
  return Bytes().I32(0).Floats({1, 2, 1, 1, 1, 1, 0, 0, 0, 0});
}

// Saved as MDX the model reads back and saves as the same bytes again (bytes,
// not models, are compared: a damaged file may hold NaNs); saved as MDL it
// reads back and saves as the same text again.
void ExpectReadsBackFromBothFormats(const Model& model) {
  const std::string bytes = MdxBytes(model);
  const Expected<LoadedModel> fromMdx = ReadMdxBytes(bytes, "saved.mdx");
  ASSERT_TRUE(fromMdx.has_value()) << Describe(fromMdx.error());
  EXPECT_EQ(FirstDifference(MdxBytes(fromMdx->Value), bytes), "same");
  const std::string text = MdlText(model);
  const Expected<LoadedModel> fromMdl = ReadMdlText(text, "saved.mdl");
  ASSERT_TRUE(fromMdl.has_value()) << Describe(fromMdl.error());
  EXPECT_EQ(MdlText(fromMdl->Value), text);
}

TEST(MdxRecordBounds, FuzzFindingsReadBackOrAreRefused) {
  struct Case {
    const char* File;
    bool Refused;
    const char* Detail;  // part of the refusal's message
  };
  const Case cases[] = {
      {"ribbon_track_lookahead.mdx", false, ""},
      {"ribbon_track_lookahead_small.mdx", false, ""},
      {"odd_interpolation_code.mdx", true, "interpolation code"},
  };
  const auto folder = std::filesystem::path(TARKEL_CORPUS_DIR) / "fuzz";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.File);
    const Expected<std::string> bytes = ReadWholeFile((folder / c.File).string());
    if (!bytes) TARKEL_SKIP_MISSING((folder / c.File).string());
    const Expected<LoadedModel> loaded = ReadMdxBytes(*bytes, c.File);
    if (c.Refused) {
      ASSERT_FALSE(loaded.has_value());
      EXPECT_EQ(loaded.error().Kind, FormatErrorKind::UnexpectedText);
      EXPECT_NE(loaded.error().Detail.find(c.Detail), std::string::npos)
          << Describe(loaded.error());
      continue;
    }
    ASSERT_TRUE(loaded.has_value()) << Describe(loaded.error());
    ExpectReadsBackFromBothFormats(loaded->Value);
  }
}

// Found by fuzz_mdx_roundtrip: an emitter's head-or-tail value outside the
// three MDL can say was saved to MDL as none and read back as head.
TEST(MdxRecordBounds, AnUnknownHeadOrTailValueIsRefused) {
  const auto file = std::filesystem::path(__FILE__).parent_path() /
                    "../../../fuzz/regressions/fuzz_mdx_roundtrip/"
                    "emitter2_head_or_tail_out_of_range.mdx";
  const Expected<std::string> bytes = ReadWholeFile(file.string());
  ASSERT_TRUE(bytes) << file;
  const Expected<LoadedModel> loaded = ReadMdxBytes(*bytes, "emitter.mdx");
  ASSERT_FALSE(loaded.has_value());
  EXPECT_EQ(loaded.error().Kind, FormatErrorKind::UnexpectedText);
  EXPECT_NE(loaded.error().Detail.find("head-or-tail value"), std::string::npos)
      << Describe(loaded.error());
}

// A chunk whose tag happens to be a track's tag, right after a record that
// ends its chunk, is the next chunk.
TEST(MdxRecordBounds, ATrackTagAfterTheChunkIsTheNextChunk) {
  const Bytes light =
      Bytes().Record(Bytes().Append(NodeHeader("Glow", 0, -1, 0x200)).Append(LightFields()));
  const Bytes lookalike = Bytes().Chunk("KLAV", Bytes().Ints({1, 0, -1, 0}).F32(1));
  const std::string file = MdxFile(TriangleGeosets().Chunk("LITE", light).Append(lookalike));
  const Expected<LoadedModel> loaded = ReadMdxBytes(file, "lookalike.mdx");
  ASSERT_TRUE(loaded.has_value()) << Describe(loaded.error());
  EXPECT_EQ(loaded->Value.Lights.at(0).VisibilityTrack, -1);
  EXPECT_TRUE(loaded->Value.Controllers.empty());
  EXPECT_EQ(FirstDifference(MdxBytes(loaded->Value), file), "same");
}

// Bytes after a record's last track are written back where they stood,
// whatever the record; a node header inside a record of its own must end
// with its tracks.
TEST(MdxRecordBounds, BytesAfterARecordsTracksStayWhereTheyStood) {
  const Bytes rest = Bytes().Ints({1, 7});
  const Bytes visibility = Track("KLAV", 1, 0, -1, Bytes().I32(0).F32(1));
  const Bytes light = Bytes().Record(Bytes()
                                         .Append(NodeHeader("Glow", 0, -1, 0x200))
                                         .Append(LightFields())
                                         .Append(visibility)
                                         .Append(rest));
  Bytes helperNode;
  helperNode.Text("Helper", 80).Ints({1, -1, 0}).Append(rest);
  const Bytes anim = Bytes().Record(Bytes().F32(1).U32(0).Floats({1, 1, 1}).I32(0).Append(rest));
  const std::string file = MdxFile(TriangleGeosets()
                                       .Chunk("GEOA", anim)
                                       .Chunk("LITE", light)
                                       .Chunk("HELP", Bytes().Record(helperNode)));
  const Expected<LoadedModel> loaded = ReadMdxBytes(file, "rest.mdx");
  ASSERT_TRUE(loaded.has_value()) << Describe(loaded.error());
  EXPECT_EQ(loaded->Value.Lights.at(0).Mdx.Tail, rest.Str());
  EXPECT_EQ(loaded->Value.Helpers.at(0).Mdx.Tail, rest.Str());
  EXPECT_EQ(FirstDifference(MdxBytes(loaded->Value), file), "same");
  ExpectReadsBackFromBothFormats(loaded->Value);

  Bytes header;
  header.Text("Glow", 80).Ints({0, -1, 0x200}).Append(rest);
  const Bytes inside = Bytes().Record(Bytes().Record(header).Append(LightFields()));
  const Expected<LoadedModel> refused =
      ReadMdxBytes(MdxFile(TriangleGeosets().Chunk("LITE", inside)), "inside.mdx");
  ASSERT_FALSE(refused.has_value());
  EXPECT_EQ(refused.error().Kind, FormatErrorKind::UnexpectedText);
}

}  // namespace
}  // namespace tarkel
