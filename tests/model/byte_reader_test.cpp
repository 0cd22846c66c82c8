/*
 * Tests that ByteReader reads little-endian values, keeps failing once a read runs short, and
 * reports offsets in file terms, including through sub-readers. Also tests that ByteWriter pads or
 * cuts fixed-width strings and patches a value written earlier.
 */
#include "model/byte_reader.h"

#include <gtest/gtest.h>

namespace tarkel {
namespace {

TEST(ByteReader, ReadsLittleEndianAndFailsAtTheFirstShortRead) {
  const std::string bytes("\x01\x02\x03\x04\x05", 5);
  // With base offset 100, offsets are file positions, so after reading 4 bytes Offset() is 104.
  ByteReader reader(bytes, 100);
  EXPECT_EQ(reader.U32(), 0x04030201u);
  EXPECT_EQ(reader.Offset(), 104u);
  EXPECT_EQ(reader.U16(), 0);  // one byte left
  EXPECT_TRUE(reader.Failed());
  EXPECT_EQ(reader.FailureOffset(), 104u);
  EXPECT_EQ(reader.U8(), 0);  // stays failed, never reads on
  EXPECT_EQ(reader.FailureOffset(), 104u);
}

TEST(ByteReader, SubReaderReportsFileOffsetsAndCountsAreCheckedWithoutOverflow) {
  const std::string bytes(16, '\0');
  ByteReader reader(bytes);
  reader.Skip(4);
  ByteReader record = reader.Sub(8);
  EXPECT_EQ(record.Offset(), 4u);
  EXPECT_EQ(reader.Offset(), 12u);
  EXPECT_TRUE(record.CanHold(2, 4));
  EXPECT_FALSE(record.CanHold(3, 4));
  // The product of count and size would overflow, and CanHold must refuse it rather than wrap
  // around.
  EXPECT_FALSE(record.CanHold(UINT64_MAX, 4));
  // Only 4 bytes remain after offset 12, so asking for 5 fails both the parent and the returned
  // reader.
  ByteReader tooLong = reader.Sub(5);
  EXPECT_TRUE(reader.Failed());
  EXPECT_TRUE(tooLong.Failed());
}

TEST(ByteWriter, FixedStringsArePaddedOrCutAndSizesPatched) {
  ByteWriter writer;
  writer.U32(0);
  writer.FixedString("abc", 5);
  writer.FixedString("abcdef", 2);
  writer.PatchU32(0, 7);
  // "abc" is padded with two zero bytes to width 5, "abcdef" is cut to "ab", and the first 4 bytes
  // hold the patched 7.
  EXPECT_EQ(writer.Bytes(), std::string("\x07\0\0\0abc\0\0ab", 11));
  ByteReader reader(writer.Bytes());
  EXPECT_EQ(reader.U32(), 7u);
  EXPECT_EQ(reader.FixedString(5), "abc");
}

}  // namespace
}  // namespace tarkel
