// Malformed text: one error naming the file, the line and column and the
// offending text.

#include <gtest/gtest.h>

#include "formats/mdl/mdl_read_support.h"

namespace tarkel {
namespace {

TEST(MdlReadErrors, KindPlaceAndOffendingText) {
  const struct {
    const char* text;
    FormatErrorKind kind;
    const char* place;
    const char* detail;  // must appear in the error's detail
  } cases[] = {
      // Numbers.
      {"PivotPoints 1 {\n  { 1, 2.5.1, 3 },\n}", FormatErrorKind::BadNumber, "2:8", "2.5.1"},
      {"Bone \"b\" { ObjectId - }", FormatErrorKind::BadNumber, "1:21", "-"},
      {"Bone \"b\" { ObjectId 99999999999, }", FormatErrorKind::BadNumber, "1:21", "99999999999"},
      {"Bone \"b\" { ObjectId Root, }", FormatErrorKind::BadNumber, "1:21", "Root"},
      {"Sequences x { }", FormatErrorKind::BadNumber, "1:11", "x"},
      {"Bone \"b\" { Translation -1 { Linear, } }", FormatErrorKind::BadNumber, "1:24", "-1"},
      {"Bone \"b\" { GeosetId None, }", FormatErrorKind::BadNumber, "1:21", "None"},
      // Braces and truncation.
      {"Bone \"b\" {\n  ObjectId 0,\n", FormatErrorKind::UnexpectedEnd, "3:1", "end of text"},
      {"Bone \"b\" ObjectId 0, }", FormatErrorKind::UnexpectedText, "1:10", "ObjectId"},
      {"PivotPoints 1 { { 1, 2 }, }", FormatErrorKind::UnexpectedText, "1:24", "}"},
      {"PivotPoints 1 { { 1, 2, 3, 4 }, }", FormatErrorKind::UnexpectedText, "1:28", "4"},
      {"Textures 1 { Bitmap { Image \"a.blp, } }", FormatErrorKind::UnexpectedEnd, "1:29",
       "closing quote"},
      {"Geoset { Vertices 1 { { 0, 0,", FormatErrorKind::UnexpectedEnd, "1:30", "end of text"},
      {"Unknown { { }", FormatErrorKind::UnexpectedEnd, "1:14", "opened at 1:9"},
      {"}", FormatErrorKind::UnexpectedText, "1:1", "}"},
      {"Bone \"b\" { }\n800", FormatErrorKind::UnexpectedText, "2:1", "800"},
      {"Bone \"b\" { } \"stray\"", FormatErrorKind::UnexpectedText, "1:14", "stray"},
      {"Bone \"b\" { 12, }", FormatErrorKind::UnexpectedText, "1:12", "12"},
      // Counts that promise more than the text holds.
      {"Geoset {\n  Vertices 3 { { 0, 0, 0 }, }\n}", FormatErrorKind::CountTooLarge, "2:12",
       "1 entry present"},
      {"Geoset { Vertices 4294967295 { { 0, 0, 0 }, } }", FormatErrorKind::CountTooLarge, "1:19",
       "4294967295"},
      {"Geoset { Faces 1 6 { Triangles { { 0, 1, 2 }, } } }", FormatErrorKind::CountTooLarge,
       "1:18", "3 entries present"},
      {"Bone \"b\" { Rotation 2 { Linear, 0: { 0, 0, 0, 1 }, } }", FormatErrorKind::CountTooLarge,
       "1:21", "1 entry present"},
      {"EventObject \"e\" { EventTrack 2 { 10, } }", FormatErrorKind::CountTooLarge, "1:30", "2"},
      // Tracks.
      {"Bone \"b\" { Rotation 1 { 0: { 0, 0, 0, 1 }, } }", FormatErrorKind::UnexpectedText, "1:44",
       "names no DontInterp"},
      {"Bone \"b\" { Translation 1 { Hermite, InTan { 0, 0, 0 }, } }",
       FormatErrorKind::UnexpectedText, "1:37", "before the first key"},
      {"Bone \"b\" { Translation 1 { Linear, 0 { 0, 0, 0 }, } }", FormatErrorKind::UnexpectedText,
       "1:38", "':' after the frame"},
      {"Bone \"b\" { Translation 1 { Linear, 0: { 0, 0 }, } }", FormatErrorKind::UnexpectedText,
       "1:46", "}"},
      // Geometry that cannot be matched up.
      {"Geoset { Vertices 2 { {0,0,0}, {1,1,1}, } VertexGroup { 0, } }",
       FormatErrorKind::UnexpectedText, "1:43", "1 entries for 2 vertices"},
      // Versions.
      {"Version {\n\tFormatVersion 700,\n}", FormatErrorKind::UnsupportedVersion, "2:16", "700"},
      {"Version { FormatVersion 1300, }", FormatErrorKind::UnsupportedVersion, "1:25", "1300"},
      // Not MDL text at all.
      {"", FormatErrorKind::WrongFormat, "", "no MDL blocks"},
      {" \n// only a comment\n", FormatErrorKind::WrongFormat, "", "no MDL blocks"},
      {"MDLXVERS\x04", FormatErrorKind::WrongFormat, "", "MDX"},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const auto& c = cases[i];
    const FormatError error = MustFail(c.text);
    EXPECT_EQ(error.Kind, c.kind) << "case " << i << ": " << Describe(error);
    EXPECT_EQ(error.File, "test.mdl") << "case " << i;
    EXPECT_EQ(Describe(error.Place), c.place) << "case " << i << ": " << Describe(error);
    EXPECT_NE(error.Detail.find(c.detail), std::string::npos)
        << "case " << i << ": have " << error.Detail << ", want it to contain " << c.detail;
  }
}

TEST(MdlReadErrors, OneLineMessageForTheCommandLine) {
  const FormatError error = MustFail("Model \"m\" {\n  BoundsRadius 1.2.3,\n}");
  EXPECT_EQ(Describe(error), "test.mdl:2:16: not a valid number: 1.2.3");
}

TEST(MdlReadErrors, MissingFileCannotBeOpened) {
  const auto result = ReadMdl("/nonexistent/folder/model.mdl");
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error().Kind, FormatErrorKind::CannotOpen);
}

}  // namespace
}  // namespace tarkel
