#pragma once

// Splits MDL text into tokens without copying: every token is a view into the
// text. Whitespace of any kind separates tokens; "//" comments run to the end
// of the line and "/* */" comments to their closing mark. A word is any run of
// characters up to whitespace, a brace, a comma, a colon, a double quote or a
// comment; numbers are words too, so a malformed number reaches the parser
// whole ("1.2.3", "1.5e-005") and is judged there.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/error_place.h"

namespace tarkel {

enum class MdlTokenKind : uint8_t {
  End,                 // no more text
  Word,                // keyword, number or any other bare word
  String,              // "..." (Text holds the bytes between the quotes)
  OpenBrace,           // {
  CloseBrace,          // }
  Comma,               // ,
  Colon,               // :
  UnterminatedString,  // a quote with no closing quote before the end
};

struct MdlToken {
  MdlTokenKind Kind = MdlTokenKind::End;
  std::string_view Text;
  std::size_t Offset = 0;  // byte offset of the token (of its opening quote for strings)
};

namespace mdl_lexer_detail {

enum CharClass : uint8_t { kWordChar, kSpace, kPunct, kSlash, kQuote };

constexpr std::array<uint8_t, 256> MakeCharClasses() {
  std::array<uint8_t, 256> classes{};
  for (int c = 0; c <= ' '; ++c) classes[c] = kSpace;
  classes[0x7f] = kSpace;
  classes['{'] = kPunct;
  classes['}'] = kPunct;
  classes[','] = kPunct;
  classes[':'] = kPunct;
  classes['"'] = kQuote;
  classes['/'] = kSlash;
  return classes;
}

inline constexpr std::array<uint8_t, 256> kCharClasses = MakeCharClasses();

inline uint8_t ClassOf(char c) {
  return kCharClasses[static_cast<unsigned char>(c)];
}

}  // namespace mdl_lexer_detail

class MdlLexer {
 public:
  explicit MdlLexer(std::string_view text);

  // The next token, without consuming it.
  const MdlToken& Peek() {
    if (!peeked_) {
      Scan(SkipSpace(), next_);
      peeked_ = true;
    }
    return next_;
  }

  // Consumes and returns the next token.
  MdlToken Next() {
    if (peeked_) {
      peeked_ = false;
      return next_;
    }
    MdlToken token;
    Scan(SkipSpace(), token);
    return token;
  }

  // The fast path of value lists: passes commas (as well as whitespace and
  // comments) and consumes the word that follows. Returns false, consuming
  // nothing but the commas, when something other than a word comes next.
  bool NextWordAfterCommas(MdlToken& word) {
    using namespace mdl_lexer_detail;
    if (peeked_) {
      if (next_.Kind == MdlTokenKind::Comma) {
        peeked_ = false;
      } else if (next_.Kind == MdlTokenKind::Word) {
        peeked_ = false;
        word = next_;
        return true;
      } else {
        return false;
      }
    }
    const char* p = SkipSpace();
    while (p != end_ && *p == ',') {
      cursor_ = p + 1;
      p = SkipSpace();
    }
    if (p == end_ || ClassOf(*p) == kPunct || ClassOf(*p) == kQuote) {
      Scan(p, next_);
      peeked_ = true;
      return false;
    }
    ScanWord(p, word);
    return true;
  }

  // Bytes not yet turned into tokens (an upper bound on what is left to read).
  std::size_t Remaining() const {
    const char* from = peeked_ ? text_.data() + next_.Offset : cursor_;
    return static_cast<std::size_t>(end_ - from);
  }

  std::string_view Text() const { return text_; }

 private:
  // The first position at or after the cursor that is not whitespace or a
  // comment.
  const char* SkipSpace() const {
    using namespace mdl_lexer_detail;
    const char* p = cursor_;
    for (;;) {
      while (p != end_ && ClassOf(*p) == kSpace) ++p;
      if (p == end_ || ClassOf(*p) != kSlash || !CommentAt(p)) return p;
      p = SkipComment(p);
    }
  }

  // Reads the token starting at `p` (past any whitespace) into `token` and
  // moves the cursor past it. Words and punctuation, which make up nearly
  // all of a model, are handled here; strings out of line.
  void Scan(const char* p, MdlToken& token) {
    using namespace mdl_lexer_detail;
    token.Offset = static_cast<std::size_t>(p - text_.data());
    if (p == end_) {
      token.Kind = MdlTokenKind::End;
      token.Text = {};
      cursor_ = p;
      return;
    }
    switch (ClassOf(*p)) {
      case kPunct:
        token.Kind = *p == '{'   ? MdlTokenKind::OpenBrace
                     : *p == '}' ? MdlTokenKind::CloseBrace
                     : *p == ',' ? MdlTokenKind::Comma
                                 : MdlTokenKind::Colon;
        token.Text = std::string_view(p, 1);
        cursor_ = p + 1;
        return;
      case kQuote:
        cursor_ = ScanString(p, token);
        return;
      default:
        ScanWord(p, token);
    }
  }

  void ScanWord(const char* p, MdlToken& token) {
    using namespace mdl_lexer_detail;
    const char* q = p + 1;
    for (;;) {
      while (q != end_ && ClassOf(*q) == kWordChar) ++q;
      if (q == end_ || ClassOf(*q) != kSlash || CommentAt(q)) break;
      ++q;  // a slash inside a word
    }
    token.Kind = MdlTokenKind::Word;
    token.Text = std::string_view(p, static_cast<std::size_t>(q - p));
    token.Offset = static_cast<std::size_t>(p - text_.data());
    cursor_ = q;
  }

  // True when a comment starts at `p` (a slash followed by '/' or '*').
  bool CommentAt(const char* p) const { return p + 1 != end_ && (p[1] == '/' || p[1] == '*'); }
  // Past the comment starting at `p`.
  const char* SkipComment(const char* p) const;
  // Reads the string starting at the quote `p` into `token`; returns the
  // position after it.
  const char* ScanString(const char* p, MdlToken& token) const;

  std::string_view text_;
  const char* end_ = nullptr;
  const char* cursor_ = nullptr;  // where scanning goes on (after next_ when peeked)
  MdlToken next_;
  bool peeked_ = false;
};

// The line and column of a byte offset in `text`.
TextPosition LineColumn(std::string_view text, std::size_t offset);

}  // namespace tarkel
