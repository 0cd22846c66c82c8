#pragma once

// Splits MDL text into tokens without copying: every token is a view into the
// text. Whitespace of any kind separates tokens; "//" comments run to the end
// of the line and "/* */" comments to their closing mark. A word is any run of
// characters up to whitespace, a brace, a comma, a colon, a double quote or a
// comment; numbers are words too, so a malformed number reaches the parser
// whole ("1.2.3", "1.5e-005") and is judged there.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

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

class MdlLexer {
 public:
  explicit MdlLexer(std::string_view text);

  // The next token, without consuming it.
  const MdlToken& Peek() const { return next_; }

  // Consumes and returns the next token.
  MdlToken Next() {
    MdlToken token = next_;
    if (token.Kind != MdlTokenKind::End) Scan();
    return token;
  }

  // Bytes not yet turned into tokens (an upper bound on what is left to read).
  std::size_t Remaining() const { return text_.size() - next_.Offset; }

  std::string_view Text() const { return text_; }

 private:
  // True when a comment starts at `pos` (a slash followed by '/' or '*').
  bool CommentAt(std::size_t pos) const;
  void SkipSpaceAndComments();
  void Scan();

  std::string_view text_;
  std::size_t pos_ = 0;
  MdlToken next_;
};

// "line:column" (both 1-based, column in bytes) of a byte offset in `text`.
std::string LineColumn(std::string_view text, std::size_t offset);

}  // namespace tarkel
