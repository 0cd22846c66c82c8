#pragma once

// Converting a World of Warcraft texture (BLP2) into a Warcraft III texture
// (BLP1 with JPEG content and a full mipmap chain). The main window's
// "convert a WoW texture" command and the M2 import call it; both show the
// outcome's message, in Russian, from their own table.
//
//   auto result = ConvertBlp2ToBlp1(path, Blp2ConversionMode::Interactive);
//   if (result.Announce) ShowMessage(result.Outcome);   // the window's wording
//   if (result.Outcome == Blp2Conversion::Converted) ...

#include <string>

#include "model/read_outcome.h"

namespace tarkel {

// What happened. The message each stands for, when announced:
enum class Blp2Conversion {
  Converted,   // "Текстура конвертирована." (Interactive only)
  CannotOpen,  // never announced: the file could not be opened or read
  NotBlp2,     // "Неверный формат файла" (Interactive only)
  UnsupportedType,  // "IJ-текстуры не поддерживаются" (JPEG type or unknown encoding)
  UnknownCompression,  // "Формат сжатия не распознан" (DXT with alpha depth other than 0, 1, 4, 8)
  Damaged,  // the BLP2 data is cut short or inconsistent (no quoted text; see Error)
  PackingFailed,  // "Ошибка упаковки:\r\nУпаковка blp-текстур невозможна."
  CannotWrite,  // the converted file could not be written (the system's reason in Error)
};

enum class Blp2ConversionMode {
  Interactive,  // the user chose the file
  Quiet,        // the M2 import: its textures may already be BLP1, which is not worth a word
};

struct Blp2ConversionResult {
  Blp2Conversion Outcome = Blp2Conversion::Converted;
  bool Announce = false;  // whether the caller shows the outcome's message
  // For every outcome but Converted: the file, the place and the reason, in
  // English (what tarkel-cli prints with Describe).
  FormatError Error;
};

// Reads `file`, decodes its mipmap 0 (palette, DXT1, DXT3 or DXT5) and writes
// the BLP1 file of EncodeBlp1 to `outputFile`, or over `file` itself when
// `outputFile` is empty. The target is replaced atomically and only on
// success: on every failure the files stay as they were.
Blp2ConversionResult ConvertBlp2ToBlp1(const std::string& file, Blp2ConversionMode mode,
                                       const std::string& outputFile = {});

}  // namespace tarkel
