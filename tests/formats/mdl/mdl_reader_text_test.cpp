// How text is split and matched, what is passed over, and the notices that
// come with a successful read.

#include <gtest/gtest.h>

#include "formats/mdl/mdl_lexer.h"
#include "formats/mdl/mdl_read_support.h"

namespace tarkel {
namespace {

// The three leading bytes and the // line are skipped, since the first token is Bone. Numbers come
// back as Word tokens. The colon splits "-2:" into two tokens. The block comment is dropped. A
// slash that starts no comment stays part of the word "/x". End has empty text.
TEST(MdlLexer, TokensCommentsAndStrings) {
  MdlLexer lexer("\xEF\xBB\xBF// header\nBone \"a b\"{ 1.5e-005,-2:/* note */}/x");
  const struct {
    MdlTokenKind kind;
    std::string_view text;
  } want[] = {
      {MdlTokenKind::Word, "Bone"},   {MdlTokenKind::String, "a b"},
      {MdlTokenKind::OpenBrace, "{"}, {MdlTokenKind::Word, "1.5e-005"},
      {MdlTokenKind::Comma, ","},     {MdlTokenKind::Word, "-2"},
      {MdlTokenKind::Colon, ":"},     {MdlTokenKind::CloseBrace, "}"},
      {MdlTokenKind::Word, "/x"},     {MdlTokenKind::End, ""},
  };
  // Next is called once per expected token. The final End entry shows that nothing is left over.
  for (std::size_t i = 0; i < std::size(want); ++i) {
    const MdlToken token = lexer.Next();
    EXPECT_EQ(token.Kind, want[i].kind) << "token " << i;
    EXPECT_EQ(token.Text, want[i].text) << "token " << i;
  }
}

// A string with no closing quote runs to the end of the input as an UnterminatedString, and End
// follows it.
TEST(MdlLexer, UnterminatedStringRunsToTheEnd) {
  MdlLexer lexer("Image \"Textures\\a.blp");
  lexer.Next();
  EXPECT_EQ(lexer.Next().Kind, MdlTokenKind::UnterminatedString);
  EXPECT_EQ(lexer.Next().Kind, MdlTokenKind::End);
}

// Offsets are zero-based bytes, while lines and columns count from 1. Offset 4 is 'd', so it gives
// 2:2. Offset 7 comes after "\r\n", so it gives 3:1. Offset 99 in "ab" is past the end and gives
// 1:3, the position just after the text.
TEST(MdlLexer, LineColumnCountsFromOne) {
  EXPECT_EQ(Describe(LineColumn("ab\ncd\r\nef", 0)), "1:1");
  EXPECT_EQ(Describe(LineColumn("ab\ncd\r\nef", 4)), "2:2");
  EXPECT_EQ(Describe(LineColumn("ab\ncd\r\nef", 7)), "3:1");
  EXPECT_EQ(Describe(LineColumn("ab", 99)), "1:3");
}

// Tabs, CR, LF and blank lines all separate tokens, and keywords match in any case.
TEST(MdlReadText, AnyWhitespaceSeparatesWordsAndKeywordsIgnoreCase) {
  const Model model = MustReadModel(
      "VERSION\t{\tformatversion\t800\t}\r\n"
      "bone\r\n\"Root\"\r\n{\r\nOBJECTID\n\n0\r\n,\tparent\t-1\t}\r\n"
      "Model\n\"N\"\n{\nblendtime\n\n150\n}");
  ASSERT_EQ(model.Bones.size(), 1u);
  EXPECT_EQ(model.Bones[0].Node.Name, "Root");
  EXPECT_EQ(model.Bones[0].Node.ObjectId, 0);
  EXPECT_EQ(model.BlendTime, 150);
}

// Unknown blocks at the top and unknown entries inside a bone are skipped, with or without braces.
// Braces inside a quoted string are not counted. The skipped "Unheard 4" track makes no
// controller.
TEST(MdlReadText, UnknownBlocksAndEntriesArePassedOverByBraceMatching) {
  const Model model = MustReadModel(R"(
SoundTrack "x" { Path "a { b }", Nested { Deeper { 1, 2 } } }
Mystery 1 { Matrices 2 { { 1, 2, 3 } } }
Bone "b" {
  ObjectId 3,
  Unheard 4 { Linear, 0: 1, }
  Pending Words Here,
  Parent 1,
  Oddity { { } },
}
/* trailing comment */ // and another)");
  ASSERT_EQ(model.Bones.size(), 1u);
  EXPECT_EQ(model.Bones[0].Node.ObjectId, 3);
  EXPECT_EQ(model.Bones[0].Node.Parent, 1);
  EXPECT_TRUE(model.Controllers.empty());  // nothing read from skipped blocks
}

// Without "static", a bare number or vector is a constant, and a number followed by a braced key
// list is a track. Writing "static" before a track does not stop it from being animated, so
// AttenuationEnd is still a track and is the only controller.
TEST(MdlReadText, StaticIsOptionalTheShapeOfAValueDecides) {
  const Model model = MustReadModel(R"(
Materials 1 { Material { Layer { TextureID 4, Alpha 0.5, } } }
Light "l" { Intensity 3, Color { 1, 2, 3 }, static AttenuationEnd 2 { Linear, 0: 1, 9: 2, } })");
  const TLayer& layer = model.Materials[0].Layers[0];
  EXPECT_TRUE(layer.TextureStatic);
  EXPECT_EQ(layer.TextureID, 4);
  EXPECT_TRUE(layer.AlphaStatic);
  EXPECT_EQ(layer.Alpha, 0.5f);
  const TLight& light = model.Lights[0];
  EXPECT_TRUE(light.IntensityStatic);
  EXPECT_EQ(light.Intensity, 3);
  EXPECT_EQ(light.Color, (Vec3{1, 2, 3}));
  EXPECT_FALSE(light.AttenuationEndStatic);
  EXPECT_EQ(model.Controllers.size(), 1u);
}

// Notices are compared in order. Textures says 1 but holds 2, which is a BlockCountMismatch.
// NumGeosets 3 with 2 geosets is FewerGeosetsThanAnnounced. NumBones 1 with 2 bones is a mismatch.
// Helpers, lights and materials agree, so they give no notice. Every block is still kept.
TEST(MdlReadNotices, HeaderAndSectionCountsAgainstBlocksFound) {
  const LoadedModel loaded = MustRead(R"(
Model "m" {
  NumGeosets 3,
  NumBones 1,
  NumHelpers 0,
  NumLights 2,
}
Textures 1 { Bitmap { Image "a.blp", } Bitmap { Image "b.blp", } }
Materials 1 { Material { } }
Geoset { Vertices 0 { } }
Geoset { }
Bone "a" { ObjectId 0, }
Bone "b" { ObjectId 1, }
Light "l" { ObjectId 2, Omnidirectional, }
Light "k" { ObjectId 3, Ambient, })");
  const Model& model = loaded.Value;
  EXPECT_EQ(model.Textures.size(), 2u);
  EXPECT_EQ(model.Geosets.size(), 2u);
  EXPECT_EQ(model.Bones.size(), 2u);
  const std::vector<ReadNotice> want = {
      {ReadNoticeKind::BlockCountMismatch, "Textures", 1, 2},
      {ReadNoticeKind::FewerGeosetsThanAnnounced, "Geoset", 3, 2},
      {ReadNoticeKind::BlockCountMismatch, "Bone", 1, 2},
  };
  EXPECT_EQ(loaded.Notices, want);
}

// A file with no Textures or Materials section still reads. Each missing section adds one notice,
// which carries no counts.
TEST(MdlReadNotices, MissingSectionsAreReportedAndTheRestIsKept) {
  const LoadedModel loaded = MustRead(R"(
Model "effect" { NumGeosets 0, }
Sequences 1 { Anim "Birth" { Interval { 0, 500 }, } }
Bone "b" { ObjectId 0, }
PivotPoints 1 { { 0, 0, 0 }, })");
  EXPECT_EQ(loaded.Value.ModelName, "effect");
  EXPECT_EQ(loaded.Value.Sequences.size(), 1u);
  EXPECT_EQ(loaded.Value.Bones.size(), 1u);
  EXPECT_EQ(loaded.Value.PivotPoints.size(), 1u);
  const std::vector<ReadNotice> want = {
      {ReadNoticeKind::NoTextureSection, "Textures"},
      {ReadNoticeKind::NoMaterialSection, "Materials"},
  };
  EXPECT_EQ(loaded.Notices, want);
}

// Finding more geosets than announced gives BlockCountMismatch, not FewerGeosetsThanAnnounced.
TEST(MdlReadNotices, MoreGeosetsThanAnnouncedIsAMismatchToo) {
  const LoadedModel loaded = MustRead(R"(
Model "m" { NumGeosets 1, }
Textures 1 { Bitmap { Image "", } }
Materials 1 { Material { } }
Geoset { }
Geoset { })");
  const std::vector<ReadNotice> want = {{ReadNoticeKind::BlockCountMismatch, "Geoset", 1, 2}};
  EXPECT_EQ(loaded.Notices, want);
}

}  // namespace
}  // namespace tarkel
