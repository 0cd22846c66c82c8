/*
 * Runs the BLP2-to-BLP1 conversion as one pipeline: read the file, decode mipmap 0, encode BLP1,
 * and write atomically. It stops at the first step that fails. Each failure becomes a
 * Blp2ConversionResult through Failure, which decides whether the caller announces it.
 */
#include "textures/blp2_to_blp1.h"

#include "model/file_io.h"
#include "textures/blp1_encoder.h"
#include "textures/blp2_decoder.h"

namespace tarkel {

namespace {

Blp2ConversionResult Failure(Blp2Conversion outcome, Blp2ConversionMode mode, FormatError error) {
  // CannotOpen is never announced, and NotBlp2 only in Interactive mode. Every other failure is
  // announced in both modes.
  const bool announce = outcome != Blp2Conversion::CannotOpen &&
                        !(outcome == Blp2Conversion::NotBlp2 && mode == Blp2ConversionMode::Quiet);
  return Blp2ConversionResult{outcome, announce, std::move(error)};
}

Blp2Conversion OutcomeOf(Blp2Content content) {
  switch (content) {
    case Blp2Content::NotBlp2:
      return Blp2Conversion::NotBlp2;
    case Blp2Content::UnsupportedType:
      return Blp2Conversion::UnsupportedType;
    case Blp2Content::UnknownCompression:
      return Blp2Conversion::UnknownCompression;
    case Blp2Content::Supported:
      break;
  }
  // Content that classifies as Supported but still failed to decode is reported as Damaged.
  return Blp2Conversion::Damaged;
}

}  // namespace

Blp2ConversionResult ConvertBlp2ToBlp1(const std::string& file, Blp2ConversionMode mode,
                                       const std::string& outputFile) {
  const auto bytes = ReadWholeFile(file);
  if (!bytes) return Failure(Blp2Conversion::CannotOpen, mode, bytes.error());
  const auto image = DecodeBlp2(*bytes, file);
  // The bytes are classified again to tell unsupported content from a damaged file.
  if (!image) return Failure(OutcomeOf(ClassifyBlp2(*bytes)), mode, image.error());
  const std::string& target = outputFile.empty() ? file : outputFile;
  const auto encoded = EncodeBlp1(*image, target);
  if (!encoded) return Failure(Blp2Conversion::PackingFailed, mode, encoded.error());
  if (auto failure = WriteFileAtomically(target, *encoded)) {
    return Failure(Blp2Conversion::CannotWrite, mode, *failure);
  }
  return Blp2ConversionResult{Blp2Conversion::Converted, mode == Blp2ConversionMode::Interactive,
                              FormatError{}};
}

}  // namespace tarkel
