#include "formats/mdl/mdl_lexer.h"

#include <algorithm>
#include <array>

namespace tarkel {

namespace {

enum CharClass : uint8_t { kWordChar, kSpace, kPunct, kSlash, kQuote };

constexpr std::array<uint8_t, 256> MakeClasses() {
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

constexpr std::array<uint8_t, 256> kClasses = MakeClasses();

uint8_t ClassOf(char c) {
  return kClasses[static_cast<unsigned char>(c)];
}

}  // namespace

bool MdlLexer::CommentAt(std::size_t pos) const {
  return pos + 1 < text_.size() && (text_[pos + 1] == '/' || text_[pos + 1] == '*');
}

MdlLexer::MdlLexer(std::string_view text) : text_(text) {
  // A UTF-8 byte-order mark written by some editors is not part of the text.
  if (text_.starts_with("\xEF\xBB\xBF")) pos_ = 3;
  Scan();
}

void MdlLexer::SkipSpaceAndComments() {
  const std::size_t size = text_.size();
  while (pos_ < size) {
    const uint8_t cls = ClassOf(text_[pos_]);
    if (cls == kSpace) {
      ++pos_;
    } else if (cls == kSlash && CommentAt(pos_)) {
      if (text_[pos_ + 1] == '/') {
        const std::size_t end = text_.find('\n', pos_ + 2);
        pos_ = end == std::string_view::npos ? size : end + 1;
      } else {
        // An unclosed block comment runs to the end of the text.
        const std::size_t end = text_.find("*/", pos_ + 2);
        pos_ = end == std::string_view::npos ? size : end + 2;
      }
    } else {
      return;
    }
  }
}

void MdlLexer::Scan() {
  SkipSpaceAndComments();
  const std::size_t size = text_.size();
  next_.Offset = pos_;
  if (pos_ >= size) {
    next_.Kind = MdlTokenKind::End;
    next_.Text = {};
    return;
  }
  const char c = text_[pos_];
  switch (ClassOf(c)) {
    case kPunct:
      next_.Kind = c == '{'   ? MdlTokenKind::OpenBrace
                   : c == '}' ? MdlTokenKind::CloseBrace
                   : c == ',' ? MdlTokenKind::Comma
                              : MdlTokenKind::Colon;
      next_.Text = text_.substr(pos_, 1);
      ++pos_;
      return;
    case kQuote: {
      const std::size_t close = text_.find('"', pos_ + 1);
      if (close == std::string_view::npos) {
        next_.Kind = MdlTokenKind::UnterminatedString;
        next_.Text = text_.substr(pos_);
        pos_ = size;
      } else {
        next_.Kind = MdlTokenKind::String;
        next_.Text = text_.substr(pos_ + 1, close - pos_ - 1);
        pos_ = close + 1;
      }
      return;
    }
    default: {
      std::size_t end = pos_ + 1;
      while (end < size) {
        const uint8_t cls = ClassOf(text_[end]);
        if (cls == kWordChar || (cls == kSlash && !CommentAt(end))) {
          ++end;
        } else {
          break;
        }
      }
      next_.Kind = MdlTokenKind::Word;
      next_.Text = text_.substr(pos_, end - pos_);
      pos_ = end;
      return;
    }
  }
}

std::string LineColumn(std::string_view text, std::size_t offset) {
  offset = std::min(offset, text.size());
  const auto before = text.substr(0, offset);
  const std::size_t line =
      1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
  const std::size_t lineStart = before.rfind('\n');
  const std::size_t column = lineStart == std::string_view::npos ? offset + 1 : offset - lineStart;
  return std::to_string(line) + ":" + std::to_string(column);
}

}  // namespace tarkel
