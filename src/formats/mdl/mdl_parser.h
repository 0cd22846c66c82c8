#pragma once

// The reading machinery shared by every MDL block reader: tokens, the one
// error a read can end with, numbers, strings, brace lists, tracks and the
// "constant or track" value forms.
//
// Failure is sticky: the first error is kept, and from then on the parser
// hands out only End tokens, so every loop ends and the caller checks
// Failed() once at the end. No read goes past the end of the text.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/mdl/mdl_lexer.h"
#include "model/model.h"

namespace tarkel {

// Whole-word keyword comparison without regard to (ASCII) case.
bool IsWord(std::string_view word, std::string_view keyword);

class MdlParser {
 public:
  MdlParser(std::string_view text, const std::string& fileName, Model& model);

  Model& Target() { return model_; }

  // --- errors -------------------------------------------------------------
  bool Failed() const { return error_.has_value(); }
  const FormatError& Error() const { return *error_; }
  // Records an error at `at` (its text is the offending text) unless one is
  // already recorded. `hint` says what was expected or why it is wrong.
  void Fail(FormatErrorKind kind, const MdlToken& at, std::string_view hint = {});

  // --- tokens -------------------------------------------------------------
  const MdlToken& Peek() { return Failed() ? end_ : lexer_.Peek(); }
  MdlToken Next() { return Failed() ? end_ : lexer_.Next(); }
  bool PeekIs(MdlTokenKind kind) { return Peek().Kind == kind; }
  // Passes commas and consumes the word after them; false (consuming only
  // the commas) when something else comes next.
  bool NextWord(MdlToken& word) { return !Failed() && lexer_.NextWordAfterCommas(word); }
  void SkipCommas() {
    while (PeekIs(MdlTokenKind::Comma)) Next();
  }

  // --- blocks -------------------------------------------------------------
  // Consumes the '{' that opens a block; fails when something else stands there.
  bool OpenBlock();
  // The keyword of the next entry of a block whose '{' is consumed. Commas
  // and the word "static" are passed over (the shape of a value tells a
  // constant from a track). Returns false at the block's '}' (consumed), at
  // the end of the text (an error) and after any error.
  bool NextEntry(MdlToken& keyword);
  // The keyword of the next top-level block; false at the end of the text
  // and when something other than a keyword stands there (an error).
  bool NextTopLevelBlock(MdlToken& keyword);
  // For lists of values: passes commas; true when an item follows, false at
  // the list's '}' (consumed) or when the list cannot go on (an error).
  bool NextListItem();
  // Passes over the rest of an entry this reader does not know: up to its
  // comma, or through its brace block, or up to the enclosing '}'.
  void SkipEntry();
  // An optional "name" after a block keyword.
  std::string ReadOptionalName();

  // --- values -------------------------------------------------------------
  std::string ReadString();
  float ReadFloat();
  int32_t ReadInt();
  // A number given as a word, or `word` standing for `wordValue` (for
  // example GeosetId Multiple).
  int32_t ReadIntOrWord(std::string_view word, int32_t wordValue);
  // A non-negative integer count; `countToken` receives its token.
  int64_t ReadCount(MdlToken& countToken);
  float ParseFloat(const MdlToken& token);
  int32_t ParseInt(const MdlToken& token);
  // "{ a, b, ... }" with exactly n numbers.
  void ReadFloats(float* out, int n);
  void ReadInts(int32_t* out, int n);
  // Appends the integers of "{ i, i, ... }" (any number of them) to `out`.
  void ReadIntList(std::vector<int32_t>& out);
  Vec3 ReadVec3() {
    float v[3] = {0, 0, 0};
    ReadFloats(v, 3);
    return {v[0], v[1], v[2]};
  }
  Vec2 ReadVec2() {
    float v[2] = {0, 0};
    ReadFloats(v, 2);
    return {v[0], v[1]};
  }

  // --- lists announced by a count ------------------------------------------
  // Reads "{ item, item, ... }" whose count was read as `countToken`. A list
  // shorter than its count is an error; a longer one is kept whole (the
  // items are there, only the count is stale). Memory is reserved for no
  // more items than the remaining text could hold (`minItemBytes` each).
  template <class T, class ReadItem>
  void ReadCountedList(const MdlToken& countToken, int64_t count, std::size_t minItemBytes,
                       std::vector<T>& out, ReadItem readItem) {
    out.clear();
    if (!OpenBlock()) return;
    out.reserve(ReserveFor(count, minItemBytes));
    while (NextListItem()) {
      out.push_back(readItem());
    }
    CheckCount(countToken, count, out.size());
  }
  // Appends the items of a list without a count, "{ item, item, ... }".
  template <class T, class ReadItem>
  void ReadList(std::vector<T>& out, ReadItem readItem) {
    if (!OpenBlock()) return;
    while (NextListItem()) out.push_back(readItem());
  }
  std::size_t ReserveFor(int64_t count, std::size_t minItemBytes) const;
  // Fails when a list held fewer than the `count` items announced.
  void CheckCount(const MdlToken& countToken, int64_t count, std::size_t found);

  // --- tracks ---------------------------------------------------------------
  // "count { Interpolation, [GlobalSeqId n,] frame: value, ... }": appends the
  // track to the model's Controllers and returns its index (-1 on error).
  int32_t ReadTrack(int32_t componentCount);
  int32_t ReadTrackBody(const MdlToken& countToken, int64_t count, int32_t componentCount);

  // A property that is either a constant number or a key count followed by
  // a track block. Returns the track index, or -1 for a constant; `first`
  // receives the number token (the constant, or the key count of the track).
  int32_t ReadConstantOrTrack(int32_t componentCount, MdlToken& first);
  // "{ r, g, b }" (a constant, returns -1) or "count { track }" (returns the
  // track index; `countToken` receives the key count token).
  int32_t ReadVec3OrTrack(Vec3& constant, MdlToken& countToken);

 private:
  void ReadKeyValue(float* out, int32_t componentCount);
  bool RequireWord(const MdlToken& token, std::string_view what);
  // UnexpectedEnd when the text ran out, UnexpectedText otherwise.
  void FailUnexpected(const MdlToken& at, std::string_view what);
  template <class T, class ParseText>
  void ReadBraced(T* out, int n, std::string_view what, ParseText parseText);

  MdlLexer lexer_;
  const std::string& fileName_;
  Model& model_;
  std::optional<FormatError> error_;
  MdlToken end_;
};

}  // namespace tarkel
