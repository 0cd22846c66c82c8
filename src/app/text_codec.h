#pragma once

// Strings inside models are Windows-1251 bytes; the windows show them as
// text and write typed names back in the same code page.

#include <QString>
#include <string>
#include <string_view>

namespace tarkel::app {

QString DecodeModelText(std::string_view bytes);
// Characters the code page lacks become "?".
std::string EncodeModelText(const QString& text);

}  // namespace tarkel::app
