#include "formats/mdl/mdl_parser.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <system_error>

namespace tarkel {

namespace {

char LowerAscii(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c;
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (LowerAscii(text[i]) != LowerAscii(prefix[i])) return false;
  }
  return true;
}

// Old Windows tools print special values as "1.#INF", "-1.#IND", "1.#QNAN".
bool ParseWindowsSpecialValue(std::string_view text, float& out) {
  const std::size_t mark = text.find(".#");
  if (mark == std::string_view::npos || mark == 0) return false;
  const bool negative = text[0] == '-';
  const auto digits = text.substr(negative ? 1 : 0, mark - (negative ? 1 : 0));
  if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos) {
    return false;
  }
  const auto rest = text.substr(mark + 2);
  if (StartsWithIgnoringCase(rest, "INF")) {
    out =
        negative ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
    return true;
  }
  if (StartsWithIgnoringCase(rest, "IND") || StartsWithIgnoringCase(rest, "QNAN") ||
      StartsWithIgnoringCase(rest, "SNAN")) {
    out = std::numeric_limits<float>::quiet_NaN();
    return true;
  }
  return false;
}

// The whole of `text` as a float, exponent included; values beyond the float
// range become infinities or zeros as the number says.
bool ParseFloatText(std::string_view text, float& out) {
  const char* first = text.data();
  const char* last = first + text.size();
  if (first != last && *first == '+') ++first;
  const auto [end, error] = std::from_chars(first, last, out);
  if (end == last && error == std::errc()) return true;
  if (end == last && error == std::errc::result_out_of_range) {
    const std::string copy(first, last);
    const double wide = std::strtod(copy.c_str(), nullptr);
    if (std::fabs(wide) > std::numeric_limits<float>::max()) {
      out = std::copysign(std::numeric_limits<float>::infinity(),
                          static_cast<float>(wide > 0 ? 1 : -1));
    } else {
      out = static_cast<float>(wide);
    }
    return true;
  }
  return ParseWindowsSpecialValue(text, out);
}

// The whole of `text` as an int32, exactly; a number with a fraction or an
// exponent is rounded to the nearest integer (halves to even).
bool ParseIntText(std::string_view text, int32_t& out) {
  const char* first = text.data();
  const char* last = first + text.size();
  if (first != last && *first == '+') ++first;
  int64_t whole = 0;
  const auto [end, error] = std::from_chars(first, last, whole);
  if (end == last && error == std::errc()) {
    if (whole < std::numeric_limits<int32_t>::min() ||
        whole > std::numeric_limits<int32_t>::max()) {
      return false;
    }
    out = static_cast<int32_t>(whole);
    return true;
  }
  double value = 0;
  const auto [fracEnd, fracError] = std::from_chars(first, last, value);
  if (fracEnd != last || fracError != std::errc() || !std::isfinite(value)) return false;
  const double rounded = std::nearbyint(value);
  if (rounded < std::numeric_limits<int32_t>::min() ||
      rounded > std::numeric_limits<int32_t>::max()) {
    return false;
  }
  out = static_cast<int32_t>(rounded);
  return true;
}

bool ParseCountText(std::string_view text, int64_t& out) {
  const char* first = text.data();
  const char* last = first + text.size();
  const auto [end, error] = std::from_chars(first, last, out);
  return end == last && error == std::errc() && out >= 0;
}

bool LooksLikeNumber(std::string_view word) {
  const char c = word.front();
  return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.';
}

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

bool IsEnd(const MdlToken& token) {
  return token.Kind == MdlTokenKind::End || token.Kind == MdlTokenKind::UnterminatedString;
}

}  // namespace

bool IsWord(std::string_view word, std::string_view keyword) {
  return word.size() == keyword.size() && StartsWithIgnoringCase(word, keyword);
}

MdlParser::MdlParser(std::string_view text, const std::string& fileName, Model& model)
    : lexer_(text), fileName_(fileName), model_(model) {
  end_.Offset = text.size();
}

void MdlParser::Fail(FormatErrorKind kind, const MdlToken& at, std::string_view hint) {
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
            FailUnexpected(
                inner, "'}' closing the block opened at " + LineColumn(lexer_.Text(), open.Offset));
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
  if (!ParseFloatText(token.Text, value)) {
    Fail(FormatErrorKind::BadNumber, token);
    return 0;
  }
  return value;
}

int32_t MdlParser::ParseInt(const MdlToken& token) {
  int32_t value = 0;
  if (!ParseIntText(token.Text, value)) {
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
  if (!ParseCountText(countToken.Text, count)) {
    Fail(FormatErrorKind::BadNumber, countToken, "expected a count");
    return 0;
  }
  return count;
}

template <class T, class Parse>
void MdlParser::ReadBraced(T* out, int n, std::string_view what, Parse parse) {
  if (!OpenBlock()) return;
  for (int i = 0; i < n; ++i) {
    SkipCommas();
    const MdlToken token = Next();
    if (!RequireWord(token, what)) return;
    out[i] = parse(token);
  }
  SkipCommas();
  const MdlToken close = Next();
  if (close.Kind != MdlTokenKind::CloseBrace) {
    FailUnexpected(close, "'}' after " + std::to_string(n) + " values");
  }
}

void MdlParser::ReadFloats(float* out, int n) {
  ReadBraced(out, n, "a number", [this](const MdlToken& token) { return ParseFloat(token); });
}

void MdlParser::ReadInts(int32_t* out, int n) {
  ReadBraced(out, n, "an integer", [this](const MdlToken& token) { return ParseInt(token); });
}

std::size_t MdlParser::ReserveFor(int64_t count, std::size_t minItemBytes) const {
  const auto fits =
      static_cast<int64_t>(lexer_.Remaining() / std::max<std::size_t>(minItemBytes, 1));
  return static_cast<std::size_t>(std::clamp<int64_t>(count, 0, fits));
}

void MdlParser::CheckCount(const MdlToken& countToken, int64_t count, std::size_t found) {
  if (static_cast<int64_t>(found) >= count) return;
  Fail(FormatErrorKind::CountTooLarge, countToken,
       std::to_string(found) + (found == 1 ? " entry" : " entries") + " present");
}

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
  TController track;
  track.ComponentCount = componentCount;
  track.Keys.reserve(ReserveFor(count, 4));
  MdlToken closing;
  for (;;) {
    SkipCommas();
    const MdlToken token = Next();
    if (token.Kind == MdlTokenKind::CloseBrace) {
      closing = token;
      break;
    }
    if (!RequireWord(token, "a key or '}' closing the track")) return -1;
    if (LooksLikeNumber(token.Text)) {
      TControllerKey& key = track.Keys.emplace_back();
      key.Frame = ParseInt(token);
      const MdlToken colon = Next();
      if (colon.Kind != MdlTokenKind::Colon) {
        FailUnexpected(colon, "':' after the frame");
        return -1;
      }
      ReadKeyValue(key.Value.data(), componentCount);
    } else if (IsWord(token.Text, "Linear")) {
      track.InterpType = kLinear;
    } else if (IsWord(token.Text, "DontInterp")) {
      track.InterpType = kDontInterp;
    } else if (IsWord(token.Text, "Hermite")) {
      track.InterpType = kHermite;
    } else if (IsWord(token.Text, "Bezier")) {
      track.InterpType = kBezier;
    } else if (IsWord(token.Text, "GlobalSeqId")) {
      track.GlobalSeqId = ReadInt();
    } else if (IsWord(token.Text, "InTan") || IsWord(token.Text, "OutTan")) {
      if (track.Keys.empty()) {
        Fail(FormatErrorKind::UnexpectedText, token, "a tangent before the first key");
        return -1;
      }
      auto& key = track.Keys.back();
      ReadKeyValue(IsWord(token.Text, "InTan") ? key.InTan.data() : key.OutTan.data(),
                   componentCount);
    } else {
      SkipEntry();
    }
    if (Failed()) return -1;
  }
  CheckCount(countToken, count, track.Keys.size());
  if (track.InterpType == 0) {
    Fail(FormatErrorKind::UnexpectedText, closing,
         "the track names no DontInterp, Linear, Hermite or Bezier");
  }
  if (Failed()) return -1;
  if (track.InterpType != kHermite && track.InterpType != kBezier) {
    // Tangents mean nothing to these tracks and are not written back.
    for (auto& key : track.Keys) key.InTan = key.OutTan = {};
  }
  auto& controllers = model_.Controllers;
  controllers.push_back(std::move(track));
  return static_cast<int32_t>(controllers.size() - 1);
}

int32_t MdlParser::ReadConstantOrTrack(int32_t componentCount, MdlToken& first) {
  first = Next();
  if (!RequireWord(first, "a number")) return -1;
  if (!PeekIs(MdlTokenKind::OpenBrace)) return -1;
  int64_t count = 0;
  if (!ParseCountText(first.Text, count)) {
    Fail(FormatErrorKind::BadNumber, first, "expected the key count of a track");
    return -1;
  }
  return ReadTrackBody(first, count, componentCount);
}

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
