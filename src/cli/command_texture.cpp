// tarkel-cli texture IN OUT: any texture the editor reads (BLP1, BLP2, TGA,
// PNG; the full-size picture) written as PNG or as a Warcraft III BLP1.

#include <cstdio>
#include <string>

#include "cli/command.h"
#include "cli/command_options.h"
#include "model/file_io.h"
#include "textures/blp1_encoder.h"
#include "textures/image_codecs.h"

namespace tarkel::cli {

namespace {

enum class OutputKind { Png, Blp, Unknown };

OutputKind OutputKindOf(const std::string& path) {
  if (path.size() < 4) return OutputKind::Unknown;
  std::string extension = path.substr(path.size() - 4);
  for (char& c : extension) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  if (extension == ".png") return OutputKind::Png;
  if (extension == ".blp") return OutputKind::Blp;
  return OutputKind::Unknown;
}

int Fail(const FormatError& error) {
  std::fprintf(stderr, "%s\n", Describe(error).c_str());
  return kBadFile;
}

}  // namespace

int RunTexture(std::span<const std::string> args) {
  std::string input;
  std::string output;
  CommandOptions options(CommandNamed("texture"));
  options.AddPath("IN", input);
  options.AddPath("OUT", output);
  if (const auto exit = options.Parse(args)) return *exit;
  const auto kind = OutputKindOf(output);
  if (kind == OutputKind::Unknown) {
    std::fprintf(stderr, "tarkel-cli texture: OUT must end in .png or .blp: %s\n", output.c_str());
    return kUsage;
  }
  const auto bytes = ReadWholeFile(input);
  if (!bytes) return Fail(bytes.error());
  const auto image = DecodeAnyTexture(*bytes, input);
  if (!image) return Fail(image.error());
  const auto encoded =
      kind == OutputKind::Png ? EncodePng(*image, output) : EncodeBlp1(*image, output);
  if (!encoded) return Fail(encoded.error());
  if (auto failure = WriteFileAtomically(output, *encoded)) return Fail(*failure);
  std::printf("%s: %dx%d\n", output.c_str(), image->Width, image->Height);
  return kSuccess;
}

}  // namespace tarkel::cli
