#pragma once

// Decoding the pixels of every texture of a model: from its file (found in
// the sources of texture_sources.h: beside the model as texture_lookup.h
// describes, then wherever the caller adds), from a generated team-colour
// image, or from a tree texture file. Problems do not stop the loading: the texture gets the
// placeholder and an entry in the returned report.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/records.h"
#include "textures/replaceable_textures.h"
#include "textures/rgba_image.h"
#include "textures/texture_pixels.h"
#include "textures/texture_sources.h"

namespace tarkel {

enum class TextureProblem {
  NotFound,      // no file under any of the looked-up names
  NotWc3Format,  // a ".blp" file that is not BLP1, or another file that is not a TGA picture
  Damaged,       // a file that could not be read or decoded
};

// One entry of the missing-texture report. The window words it; the lines
// of the message "Не найдены файлы текстур:\r\n" are, per entry:
//   NotFound      Name + "\r\n"                      (Name is the bare file name)
//   NotWc3Format  Name + " [не WC3-формат]\r\n"      (Name is the path the file was found under:
//                                                     the stored path, or the bare name when
//                                                     only that matched)
//   Damaged       Name + a marker of the window's choosing + "\r\n" (Name as for NotWc3Format;
//                                                     such textures used to get a message of
//                                                     their own, "Не удалось распаковать BLP.")
struct TextureReportEntry {
  TextureProblem Problem = TextureProblem::NotFound;
  std::string Name;
  std::string Detail;  // for NotWc3Format and Damaged: Describe() of the decoder's error
  bool operator==(const TextureReportEntry&) const = default;
};

struct LoadedTextureImage {
  RgbaImage Image;  // the decoded picture, or the placeholder when Problem is set
  std::optional<TextureReportEntry> Problem;
};

// One texture file by its stored path, from the first source that has it. A
// path ending in ".blp" (any case) is decoded as BLP1, anything else as TGA.
LoadedTextureImage LoadTextureImage(const TextureSearch& search, std::string_view texturePath);
// The same, looked up beside the model only.
LoadedTextureImage LoadTextureImage(const std::string& modelFolder, std::string_view texturePath);

// Replaces `pixels` by one picture per texture, by ReplaceableId: 0 its Image
// file, 1 the team colour, 2 the team glow, 3 or more the tree file of
// TreeTextureFile (looked up by that bare name), a negative id no pixels at
// all. Returns the report, in texture order, empty when everything loaded.
std::vector<TextureReportEntry> LoadTextures(std::span<const TTexture> textures,
                                             const TextureSearch& search, TeamColor teamColor,
                                             TexturePixels& pixels);
// The same, looked up beside the model only.
std::vector<TextureReportEntry> LoadTextures(std::span<const TTexture> textures,
                                             const std::string& modelFolder, TeamColor teamColor,
                                             TexturePixels& pixels);

// The file a texture entry's pixels come from (its Image, or the tree file
// for ReplaceableId 3 and above); nothing for generated and absent pictures.
std::optional<std::string_view> TextureFileOf(const TTexture& texture);

}  // namespace tarkel
