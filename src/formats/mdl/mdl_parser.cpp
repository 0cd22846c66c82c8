/*
 * Parses MDL text from the lexer's tokens into `model_`. Error handling is shared through `Fail`,
 * which keeps only the first error, so after a failure the readers return neutral values (0, -1 or
 * an empty string) and callers check `Failed()` before going on. Block readers
 * (`NextTopLevelBlock`, `NextEntry`, `NextListItem`, `SkipEntry`) walk the brace structure. Value
 * readers turn word tokens into numbers through the mdl_numbers functions. Track readers build a
 * `TController` from a key count and a braced body, append it to `model_.Controllers` and return
 * its index, or -1.
 */
#include "formats/mdl/mdl_parser.h"

#include <algorithm>

#include "formats/mdl/mdl_numbers.h"

namespace tarkel {

namespace {

// Reads the first character, so the word must not be empty; a leading sign or point counts, so
// both "-x" and ".5" look like numbers.
bool LooksLikeNumber(std::string_view word) {
  const char c = word.front();
  return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.';
}

// Text is cut to 60 characters and strings are shown in quotes; end of text and a broken string
// are described in words instead.
std::string Shown(const MdlToken& token) {
  constexpr std::size_t kMaxShown = 60;
  switch (token.Kind) {
    case MdlTokenKind::End:
      return "end of text";
    case MdlTokenKind::UnterminatedString:
      return "a quoted string without its closing quote";
    case MdlTokenKind::String: {
      std::string shown(1, '"');
      shown.append(token.Text.substr(0, kMaxShown));
      shown.push_back('"');
      return shown;
    }
    default:
      return std::string(token.Text.substr(0, kMaxShown));
  }
}

// Treating an unterminated string as the end makes errors there report UnexpectedEnd rather than
// UnexpectedText.
bool IsEnd(const MdlToken& token) {
  return token.Kind == MdlTokenKind::End || token.Kind == MdlTokenKind::UnterminatedString;
}

}  // namespace

// A whole-word match without regard to case: "linear" matches "Linear", but "LinearX" fails on
// length.
bool IsWord(std::string_view word, std::string_view keyword) {
  return word.size() == keyword.size() && StartsWithIgnoringCase(word, keyword);
}

MdlParser::MdlParser(std::string_view text, const std::string& fileName, Model& model)
    : lexer_(text), fileName_(fileName), model_(model) {
  end_.Offset = text.size();
}

void MdlParser::Fail(FormatErrorKind kind, const MdlToken& at, std::string_view hint) {
  // Later failures, often knock-on effects of the first, never overwrite the error already
  // recorded.
  if (Failed()) return;
  FormatError error;
  error.Kind = kind;
  error.File = fileName_;
  error.Place = LineColumn(lexer_.Text(), at.Offset);
  error.Detail = Shown(at);
  if (!hint.empty()) {
    error.Detail += " (";
    error.Detail += hint;
    error.Detail += ")";
  }
  error_ = std::move(error);
}

void MdlParser::FailUnexpected(const MdlToken& at, std::string_view what) {
  Fail(IsEnd(at) ? FormatErrorKind::UnexpectedEnd : FormatErrorKind::UnexpectedText, at,
       "expected " + std::string(what));
}

bool MdlParser::RequireWord(const MdlToken& token, std::string_view what) {
  if (token.Kind == MdlTokenKind::Word) return true;
  FailUnexpected(token, what);
  return false;
}

bool MdlParser::OpenBlock() {
  const MdlToken token = Next();
  if (token.Kind == MdlTokenKind::OpenBrace) return true;
  FailUnexpected(token, "'{'");
  return false;
}

// Commas are skipped and a "static" word is dropped, so "static Color ..." yields the keyword
// Color. A '}' is consumed and ends the block with false; false also comes back on failure, so
// callers must check `Failed()`.
bool MdlParser::NextEntry(MdlToken& keyword) {
  for (;;) {
    const MdlToken& token = Peek();
    switch (token.Kind) {
      case MdlTokenKind::Comma:
        Next();
        continue;
      case MdlTokenKind::CloseBrace:
        Next();
        return false;
      case MdlTokenKind::Word: {
        const MdlToken word = Next();
        if (LooksLikeNumber(word.Text)) {
          Fail(FormatErrorKind::UnexpectedText, word, "expected a keyword");
          return false;
        }
        if (IsWord(word.Text, "static")) continue;
        keyword = word;
        return true;
      }
      default:
        FailUnexpected(token, IsEnd(token) ? "'}' closing the block" : "a keyword");
        return false;
    }
  }
}

// Only a clean End stops the loop without error; an unterminated string fails here as
// UnexpectedEnd.
bool MdlParser::NextTopLevelBlock(MdlToken& keyword) {
  SkipCommas();
  const MdlToken& token = Peek();
  if (token.Kind == MdlTokenKind::End) return false;
  if (token.Kind != MdlTokenKind::Word || LooksLikeNumber(token.Text)) {
    FailUnexpected(token, "the keyword of a block");
    return false;
  }
  keyword = Next();
  return true;
}

// The item's token is left unread for the caller; only a closing '}' is consumed.
bool MdlParser::NextListItem() {
  SkipCommas();
  const MdlToken& token = Peek();
  if (token.Kind == MdlTokenKind::CloseBrace) {
    Next();
    return false;
  }
  if (IsEnd(token)) {
    FailUnexpected(token, "'}' closing the list");
    return false;
  }
  return true;
}

// Consumes the rest of one entry up to and including its comma. It stops before a '}' or the end
// so that the caller's block loop sees it. A braced group is skipped whole by counting depth, and
// the entry ends after it. Example: for "1 { a { b } }, Bar" it stops with Bar next.
void MdlParser::SkipEntry() {
  for (;;) {
    const MdlToken& token = Peek();
    switch (token.Kind) {
      case MdlTokenKind::Comma:
        Next();
        return;
      case MdlTokenKind::CloseBrace:
      case MdlTokenKind::End:
      case MdlTokenKind::UnterminatedString:
        return;  // the enclosing block deals with its end
      case MdlTokenKind::OpenBrace: {
        const MdlToken open = Next();
        for (int depth = 1; depth > 0;) {
          const MdlToken inner = Next();
          if (inner.Kind == MdlTokenKind::OpenBrace) {
            ++depth;
          } else if (inner.Kind == MdlTokenKind::CloseBrace) {
            --depth;
          } else if (IsEnd(inner)) {
            FailUnexpected(inner, "'}' closing the block opened at " +
                                      Describe(LineColumn(lexer_.Text(), open.Offset)));
            return;
          }
        }
        if (PeekIs(MdlTokenKind::Comma)) Next();
        return;
      }
      default:
        Next();
    }
  }
}

// A missing name gives an empty string without error, but a string missing its closing quote
// fails.
std::string MdlParser::ReadOptionalName() {
  if (PeekIs(MdlTokenKind::String)) return std::string(Next().Text);
  if (PeekIs(MdlTokenKind::UnterminatedString)) FailUnexpected(Peek(), "a closing quote");
  return {};
}

std::string MdlParser::ReadString() {
  const MdlToken token = Next();
  if (token.Kind == MdlTokenKind::String) return std::string(token.Text);
  FailUnexpected(token, "a quoted string");
  return {};
}

float MdlParser::ParseFloat(const MdlToken& token) {
  float value = 0;
  if (!ParseMdlFloat(token.Text, value)) {
    Fail(FormatErrorKind::BadNumber, token);
    return 0;
  }
  return value;
}

int32_t MdlParser::ParseInt(const MdlToken& token) {
  int32_t value = 0;
  if (!ParseMdlInt(token.Text, value)) {
    Fail(FormatErrorKind::BadNumber, token, "expected a 32-bit integer");
    return 0;
  }
  return value;
}

float MdlParser::ReadFloat() {
  const MdlToken token = Next();
  return RequireWord(token, "a number") ? ParseFloat(token) : 0;
}

int32_t MdlParser::ReadInt() {
  const MdlToken token = Next();
  return RequireWord(token, "an integer") ? ParseInt(token) : 0;
}

int32_t MdlParser::ReadIntOrWord(std::string_view word, int32_t wordValue) {
  const MdlToken token = Next();
  if (!RequireWord(token, "an integer")) return 0;
  return IsWord(token.Text, word) ? wordValue : ParseInt(token);
}

int64_t MdlParser::ReadCount(MdlToken& countToken) {
  countToken = Next();
  if (!RequireWord(countToken, "a count")) return 0;
  int64_t count = 0;
  if (!ParseMdlCount(countToken.Text, count)) {
    Fail(FormatErrorKind::BadNumber, countToken, "expected a count");
    return 0;
  }
  return count;
}

// Exactly n values must stand between the braces. Fewer fail at the token where a value was
// expected; more fail at the close check, e.g. "'}' after 3 values". Commas before the '}' are
// allowed.
template <class T, class ParseText>
void MdlParser::ReadBraced(T* out, int n, std::string_view what, ParseText parseText) {
  if (!OpenBlock()) return;
  for (int i = 0; i < n; ++i) {
    MdlToken token;
    if (!NextWord(token)) {
      FailUnexpected(Peek(), what);
      return;
    }
    if (!parseText(token.Text, out[i])) {
      Fail(FormatErrorKind::BadNumber, token);
      return;
    }
  }
  SkipCommas();
  const MdlToken close = Next();
  if (close.Kind != MdlTokenKind::CloseBrace) {
    FailUnexpected(close, "'}' after " + std::to_string(n) + " values");
  }
}

void MdlParser::ReadFloats(float* out, int n) {
  ReadBraced(out, n, "a number", ParseMdlFloat);
}

void MdlParser::ReadInts(int32_t* out, int n) {
  ReadBraced(out, n, "an integer", ParseMdlInt);
}

// Takes integers until no word follows, then requires the '}'; any count, including zero, is
// accepted.
void MdlParser::ReadIntList(std::vector<int32_t>& out) {
  if (!OpenBlock()) return;
  MdlToken token;
  while (NextWord(token)) {
    int32_t value = 0;
    if (!ParseMdlInt(token.Text, value)) {
      Fail(FormatErrorKind::BadNumber, token, "expected a 32-bit integer");
      return;
    }
    out.push_back(value);
  }
  const MdlToken close = Next();
  if (close.Kind != MdlTokenKind::CloseBrace) FailUnexpected(close, "an integer or '}'");
}

// Caps a reservation by how many items the remaining text could spell. Example: a count of
// 1000000000 with 100 bytes left and minItemBytes 4 reserves 25. Negative counts give 0, and a
// minItemBytes of 0 is treated as 1 so the division is defined.
std::size_t MdlParser::ReserveFor(int64_t count, std::size_t minItemBytes) const {
  const auto fits =
      static_cast<int64_t>(lexer_.Remaining() / std::max<std::size_t>(minItemBytes, 1));
  return static_cast<std::size_t>(std::clamp<int64_t>(count, 0, fits));
}

// Only fewer entries than declared is an error; more are accepted. Example: a count of 5 with 3
// found reports "3 entries present".
void MdlParser::CheckCount(const MdlToken& countToken, int64_t count, std::size_t found) {
  if (static_cast<int64_t>(found) >= count) return;
  Fail(FormatErrorKind::CountTooLarge, countToken,
       std::to_string(found) + (found == 1 ? " entry" : " entries") + " present");
}

// A single component may be written bare ("10: 0.5") or in braces; more components always need
// braces.
void MdlParser::ReadKeyValue(float* out, int32_t componentCount) {
  if (componentCount == 1 && !PeekIs(MdlTokenKind::OpenBrace)) {
    out[0] = ReadFloat();
  } else {
    ReadFloats(out, componentCount);
  }
}

int32_t MdlParser::ReadTrack(int32_t componentCount) {
  MdlToken countToken;
  const int64_t count = ReadCount(countToken);
  if (Failed()) return -1;
  return ReadTrackBody(countToken, count, componentCount);
}

int32_t MdlParser::ReadTrackBody(const MdlToken& countToken, int64_t count,
                                 int32_t componentCount) {
  if (!OpenBlock()) return -1;
  // The interpolation word may stand after keys with tangents, so tangents
  // are held until the track's end, which settles whether they stay.
  TController track(kBezier, componentCount);
  // Zero means no interpolation word has been seen yet; if several appear, the last one wins.
  int32_t interpType = 0;
  // Keys are not reserved from the count: a key takes far more memory than
  // the few bytes of text that can spell one.
  MdlToken closing;
  for (;;) {
    SkipCommas();
    const MdlToken token = Next();
    if (token.Kind == MdlTokenKind::CloseBrace) {
      closing = token;
      break;
    }
    if (!RequireWord(token, "a key or '}' closing the track")) return -1;
    // A number-like word is a key's frame, read through `ParseMdlInt`, so a fractional frame is
    // rounded; it must be followed by ':' and the value.
    if (LooksLikeNumber(token.Text)) {
      TControllerKey key;
      key.Frame = ParseInt(token);
      const MdlToken colon = Next();
      if (colon.Kind != MdlTokenKind::Colon) {
        FailUnexpected(colon, "':' after the frame");
        return -1;
      }
      ReadKeyValue(key.Value.data(), componentCount);
      track.AppendKey(key);
    } else if (IsWord(token.Text, "Linear")) {
      interpType = kLinear;
    } else if (IsWord(token.Text, "DontInterp")) {
      interpType = kDontInterp;
    } else if (IsWord(token.Text, "Hermite")) {
      interpType = kHermite;
    } else if (IsWord(token.Text, "Bezier")) {
      interpType = kBezier;
    } else if (IsWord(token.Text, "GlobalSeqId")) {
      track.GlobalSeqId = ReadInt();
    } else if (IsWord(token.Text, "InTan") || IsWord(token.Text, "OutTan")) {
      // Tangents belong to the most recent key, and a repeated InTan or OutTan overwrites the
      // earlier one.
      if (track.Empty()) {
        Fail(FormatErrorKind::UnexpectedText, token, "a tangent before the first key");
        return -1;
      }
      const std::size_t last = track.KeyCount() - 1;
      ReadKeyValue(
          IsWord(token.Text, "InTan") ? track.InTan(last).data() : track.OutTan(last).data(),
          componentCount);
    } else {
      // The unknown word is already consumed, so `SkipEntry` drops its values through the next
      // comma and the track reading goes on.
      SkipEntry();
    }
    // Stops the loop after any failure inside a key, tangent or skipped entry, so no tokens are
    // read past the first error.
    if (Failed()) return -1;
  }
  // The count check runs first, so a track that is both short and lacks an interpolation word
  // reports the count.
  CheckCount(countToken, count, track.KeyCount());
  if (interpType == 0) {
    Fail(FormatErrorKind::UnexpectedText, closing,
         "the track names no DontInterp, Linear, Hermite or Bezier");
  }
  if (Failed()) return -1;
  // Tangents mean nothing to other tracks and are not kept.
  track.SetInterpType(interpType);
  auto& controllers = model_.Controllers;
  controllers.push_back(std::move(track));
  return static_cast<int32_t>(controllers.size() - 1);
}

// If no '{' follows the first word, -1 is returned with `first` left for the caller to read as a
// constant. Example: "0.5" returns -1, while "2 {" reads a two-key track. -1 also follows a
// failure, which `Failed()` tells apart.
int32_t MdlParser::ReadConstantOrTrack(int32_t componentCount, MdlToken& first) {
  first = Next();
  if (!RequireWord(first, "a number")) return -1;
  if (!PeekIs(MdlTokenKind::OpenBrace)) return -1;
  int64_t count = 0;
  if (!ParseMdlCount(first.Text, count)) {
    Fail(FormatErrorKind::BadNumber, first, "expected the key count of a track");
    return -1;
  }
  return ReadTrackBody(first, count, componentCount);
}

// "{ 1, 2, 3 }" fills `constant` and returns -1; a count followed by a braced body is read as a
// three-component track.
int32_t MdlParser::ReadVec3OrTrack(Vec3& constant, MdlToken& countToken) {
  if (PeekIs(MdlTokenKind::OpenBrace)) {
    constant = ReadVec3();
    return -1;
  }
  const int64_t count = ReadCount(countToken);
  if (Failed()) return -1;
  return ReadTrackBody(countToken, count, 3);
}

}  // namespace tarkel
