/*
 * Tests Describe on each ErrorPlace alternative and on a whole FormatError. A chunk's id prints as
 * given, whether it is four letters or a hexadecimal string. Optional indexes add "vertex n" or
 * "triangle list n entry m". A full error line is "file:place: message: detail", and the place and
 * its colon are left out when the place is WholeFile, which describes as empty.
 */
#include "model/error_place.h"

#include <gtest/gtest.h>

#include "model/read_outcome.h"

namespace tarkel {
namespace {

TEST(ErrorPlace, EveryKindIsWordedAsTheCommandLineToolPrintsIt) {
  struct Case {
    ErrorPlace Place;
    const char* Want;
  };
  const Case cases[] = {
      {WholeFile{}, ""},
      {TextPosition{12, 3}, "12:3"},
      {ByteOffset{0}, "byte 0"},
      {ChunkOffset{"GEOS", 120}, "chunk GEOS at byte 120"},
      {ChunkOffset{"0x0A0B0C0D", 16}, "chunk 0x0A0B0C0D at byte 16"},
      {GeosetPlace{1, GeosetPart::Normals}, "geoset 1 normals"},
      {GeosetPlace{1, GeosetPart::TextureCoordinates}, "geoset 1 texture coordinates"},
      {GeosetPlace{1, GeosetPart::VertexGroups}, "geoset 1 vertex groups"},
      {GeosetPlace{2, GeosetPart::Vertex, 7}, "geoset 2 vertex 7"},
      {GeosetPlace{0, GeosetPart::TriangleListEntry, 3, 5}, "geoset 0 triangle list 3 entry 5"},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    // The case index tells which entry failed.
    EXPECT_EQ(Describe(cases[i].Place), cases[i].Want) << "case " << i;
  }
}

// The whole file has no place of its own: the line goes from the file
// straight to what failed.
TEST(ErrorPlace, TheLineNamesThePlaceOnlyWhenThereIsOne) {
  // CannotOpen is worded "cannot read the file", and the detail follows after a colon.
  EXPECT_EQ(Describe(FormatError{FormatErrorKind::CannotOpen, "a.mdl", WholeFile{}, "gone"}),
            "a.mdl: cannot read the file: gone");
  EXPECT_EQ(
      Describe(FormatError{FormatErrorKind::BadNumber, "a.mdl", TextPosition{2, 16}, "1.2.3"}),
      "a.mdl:2:16: not a valid number: 1.2.3");
}

}  // namespace
}  // namespace tarkel
