/*
 * Finds the BLP2 skin files beside an M2 model, converts them, and points skin textures at files
 * found in the model's folder. SkinFilesToConvert collects each path once, from a wildcard on the
 * model's name and from every texture's bare file name. ConvertSkins converts those files, returns
 * the ones it rewrote and adds a notice for each result flagged to be announced. ResolveSkinNames
 * only renames textures, searching the folder again.
 */
#include "imports/m2_skins.h"

#include <algorithm>
#include <filesystem>

#include "imports/folder_search.h"
#include "textures/blp2_to_blp1.h"

namespace tarkel::m2 {

namespace {

// A bare file name gives an empty folder, and InFolder then leaves names unjoined.
std::string FolderOf(const std::string& path) {
  return std::filesystem::path(path).parent_path().string();
}

std::string InFolder(const std::string& folder, const std::string& name) {
  return folder.empty() ? name : (std::filesystem::path(folder) / name).string();
}

bool HasSeparator(std::string_view name) {
  return name.find_first_of("\\/") != name.npos;
}

// The text after the last slash of either kind, so "a\\b/c.blp" gives "c.blp"; a name ending in a
// separator gives an empty view.
std::string_view BareName(std::string_view path) {
  const auto slash = path.find_last_of("\\/");
  return slash == path.npos ? path : path.substr(slash + 1);
}

bool MentionsSkin(std::string_view name) {
  return MatchesWildcard(name, "*skin*");
}

bool HasDigit(std::string_view name, char digit) {
  return name.find(digit) != name.npos;
}

}  // namespace

std::vector<std::string> SkinFilesToConvert(const std::string& modelPath, const Model& model) {
  const std::string folder = FolderOf(modelPath);
  std::vector<std::string> files;
  const auto add = [&](const std::string& name) {
    const std::string path = InFolder(folder, name);
    // The linear duplicate check keeps first-seen order: matches on the model's name come first,
    // then texture names.
    if (std::find(files.begin(), files.end(), path) == files.end()) files.push_back(path);
  };
  for (const std::string& name : FilesMatching(folder, model.ModelName + "*.blp")) add(name);
  for (const TTexture& texture : model.Textures) {
    const std::string_view bare = BareName(texture.Image);
    // A bare name with a star would match other files: only the named file counts.
    if (bare.empty() || bare.find('*') != bare.npos) continue;
    for (const std::string& name : FilesMatching(folder, bare)) add(name);
  }
  return files;
}

std::vector<std::string> ConvertSkins(const std::string& modelPath, const Model& model,
                                      std::vector<ReadNotice>& notices) {
  std::vector<std::string> converted;
  for (const std::string& file : SkinFilesToConvert(modelPath, model)) {
    const Blp2ConversionResult result = ConvertBlp2ToBlp1(file, Blp2ConversionMode::Quiet);
    // Only the Converted outcome counts as rewritten, and reporting is decided separately through
    // Announce.
    if (result.Outcome == Blp2Conversion::Converted) converted.push_back(file);
    // Quietly skipped: files that already are BLP1 (or are no texture at all).
    if (!result.Announce) continue;
    ReadNotice notice;
    notice.Kind = ReadNoticeKind::SkinNotConverted;
    notice.Section = Describe(result.Error);
    // The outcome is kept as its enum's integer value.
    notice.Found = static_cast<int64_t>(result.Outcome);
    notices.push_back(std::move(notice));
  }
  return converted;
}

void ResolveSkinNames(const std::string& modelPath, Model& model) {
  // Decided once over all textures: a 2 or 3 in a single bare skin name switches every skin
  // texture to digit patterns.
  const bool numberedSkins =
      std::any_of(model.Textures.begin(), model.Textures.end(), [](const TTexture& texture) {
        return !HasSeparator(texture.Image) && MentionsSkin(texture.Image) &&
               (HasDigit(texture.Image, '2') || HasDigit(texture.Image, '3'));
      });
  const std::string folder = FolderOf(modelPath);
  const std::string base = model.ModelName + "*Skin";
  for (TTexture& texture : model.Textures) {
    if (!MentionsSkin(texture.Image)) continue;
    std::string pattern = base + "*.blp";
    if (numberedSkins) {
      // The digits are tried in order and the last one present wins. For model "Wolf",
      // "Wolf_Skin01.blp" gets the pattern "Wolf*Skin*1*.blp".
      for (const char digit : {'1', '2', '3'}) {
        if (HasDigit(texture.Image, digit)) pattern = base + "*" + digit + "*.blp";
      }
    }
    const std::vector<std::string> matches = FilesMatching(folder, pattern);
    // The image becomes the matched name as FilesMatching returns it, without joining it to the
    // folder.
    if (!matches.empty()) texture.Image = matches.front();
  }
}

}  // namespace tarkel::m2
