// tarkel-cli thumbnail IN OUT.png SIZE: the preview a file manager shows. A
// model (.mdx, .mdl) is drawn textured and framed in a SIZE × SIZE picture;
// a texture is shrunk to fit SIZE, keeping its shape.

#include <charconv>
#include <cstdio>
#include <string>

#include "cli/command.h"
#include "cli/command_options.h"
#include "cli/model_picture.h"
#include "model/file_io.h"
#include "textures/image_codecs.h"
#include "textures/image_scaling.h"

namespace tarkel::cli {

namespace {

// File managers ask for 128, 256, 512 or 1024 pixels.
constexpr int kLargestThumbnail = 1024;

bool IsModelPath(const std::string& path) {
  const std::size_t dot = path.rfind('.');
  if (dot == std::string::npos) return false;
  std::string extension = path.substr(dot);
  for (char& c : extension) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return extension == ".mdx" || extension == ".mdl";
}

int TextureThumbnail(const std::string& input, const std::string& output, int size) {
  const auto bytes = ReadWholeFile(input);
  const auto image = bytes ? DecodeAnyTexture(*bytes, input) : Expected<RgbaImage>(bytes.error());
  if (!image) {
    std::fprintf(stderr, "%s\n", Describe(image.error()).c_str());
    return kBadFile;
  }
  return WritePicture(ShrinkToFit(*image, size), output);
}

}  // namespace

int RunThumbnail(std::span<const std::string> args) {
  std::string input;
  std::string output;
  std::string sizeText;
  CommandOptions options(CommandNamed("thumbnail"));
  options.AddPath("IN", input);
  options.AddPath("OUT.png", output);
  options.App().add_option("SIZE", sizeText)->required();
  if (const auto exit = options.Parse(args)) return *exit;
  int size = 0;
  const auto [end, error] =
      std::from_chars(sizeText.data(), sizeText.data() + sizeText.size(), size);
  if (error != std::errc() || end != sizeText.data() + sizeText.size() || size < 1 ||
      size > kLargestThumbnail) {
    std::fprintf(stderr, "SIZE wants a whole number of pixels from 1 to %d, not '%s'\n",
                 kLargestThumbnail, sizeText.c_str());
    return UsageError(CommandNamed("thumbnail"));
  }
  if (!IsModelPath(input)) return TextureThumbnail(input, output, size);
  ModelPictureRequest request;
  request.ModelPath = input;
  request.Width = size;
  request.Height = size;
  request.ModelAlone = true;
  RgbaImage picture;
  if (const int exit = DrawModelPicture(request, picture); exit != kSuccess) return exit;
  return WritePicture(picture, output);
}

}  // namespace tarkel::cli
