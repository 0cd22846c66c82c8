#include "formats/mdl/mdl_lexer.h"

#include <algorithm>

namespace tarkel {

MdlLexer::MdlLexer(std::string_view text)
    : text_(text), end_(text.data() + text.size()), cursor_(text.data()) {
  // A UTF-8 byte-order mark written by some editors is not part of the text.
  if (text_.starts_with("\xEF\xBB\xBF")) cursor_ += 3;
}

const char* MdlLexer::SkipComment(const char* p) const {
  const std::string_view rest(p + 2, static_cast<std::size_t>(end_ - p - 2));
  if (p[1] == '/') {
    const std::size_t lineEnd = rest.find('\n');
    return lineEnd == std::string_view::npos ? rest.data() + rest.size()
                                             : rest.data() + lineEnd + 1;
  }
  // An unclosed block comment runs to the end of the text.
  const std::size_t close = rest.find("*/");
  return close == std::string_view::npos ? rest.data() + rest.size() : rest.data() + close + 2;
}

const char* MdlLexer::ScanString(const char* p, MdlToken& token) const {
  const std::string_view rest(p + 1, static_cast<std::size_t>(end_ - p - 1));
  const std::size_t close = rest.find('"');
  if (close == std::string_view::npos) {
    token.Kind = MdlTokenKind::UnterminatedString;
    token.Text = std::string_view(p, rest.size() + 1);
    return rest.data() + rest.size();
  }
  token.Kind = MdlTokenKind::String;
  token.Text = rest.substr(0, close);
  return rest.data() + close + 1;
}

TextPosition LineColumn(std::string_view text, std::size_t offset) {
  offset = std::min(offset, text.size());
  const auto before = text.substr(0, offset);
  const std::size_t line =
      1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
  const std::size_t lineStart = before.rfind('\n');
  const std::size_t column = lineStart == std::string_view::npos ? offset + 1 : offset - lineStart;
  return {line, column};
}

}  // namespace tarkel
