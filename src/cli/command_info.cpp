// tarkel-cli info [--data PATH]... FILE: what a model holds, at a glance, and
// where each texture file is found.

#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "cli/command.h"
#include "cli/command_options.h"
#include "cli/game_data_sources.h"
#include "gamedata/data_source_list.h"
#include "gamedata/game_data.h"
#include "gamedata/model_texture_search.h"
#include "imports/open_model_file.h"
#include "textures/texture_loading.h"

namespace tarkel::cli {

namespace {

// One indented row of the Counts section, with the label padded to 18 columns.
void PrintCount(const char* kind, std::size_t count) {
  std::printf("  %-18s %zu\n", kind, count);
}

void PrintCounts(const Model& model) {
  std::printf("Counts:\n");
  PrintCount("Sequences", model.Sequences.size());
  PrintCount("GlobalSequences", model.GlobalSequences.size());
  PrintCount("Textures", model.Textures.size());
  PrintCount("Materials", model.Materials.size());
  PrintCount("TextureAnims", model.TextureAnims.size());
  PrintCount("Geosets", model.Geosets.size());
  PrintCount("GeosetAnims", model.GeosetAnims.size());
  PrintCount("Bones", model.Bones.size());
  PrintCount("Helpers", model.Helpers.size());
  PrintCount("Lights", model.Lights.size());
  PrintCount("Attachments", model.Attachments.size());
  PrintCount("PivotPoints", model.PivotPoints.size());
  PrintCount("ParticleEmitters", model.ParticleEmitters.size());
  PrintCount("ParticleEmitters2", model.ParticleEmitters2.size());
  PrintCount("RibbonEmitters", model.RibbonEmitters.size());
  // Popcorn emitters, face effects and bind pose matrices are listed only for versions above
  // kClassicVersion.
  if (model.FormatVersion > kClassicVersion) {
    PrintCount("PopcornEmitters", model.PopcornEmitters.size());
    PrintCount("FaceEffects", model.FaceEffects.size());
    PrintCount("BindPoseMatrices", model.BindPose.size());
  }
  PrintCount("EventObjects", model.EventObjects.size());
  PrintCount("Cameras", model.Cameras.size());
  PrintCount("CollisionShapes", model.CollisionShapes.size());
  // "Tracks" counts the entries of Model::Controllers.
  PrintCount("Tracks", model.Controllers.size());
}

void PrintSequences(const Model& model) {
  // Like the later sections, this one prints nothing, not even its heading, when it would be
  // empty.
  if (model.Sequences.empty()) return;
  std::printf("Sequences:\n");
  for (const auto& sequence : model.Sequences) {
    std::printf("  \"%s\" %d-%d%s\n", sequence.Name.c_str(), sequence.IntervalStart,
                sequence.IntervalEnd, sequence.NonLooping ? " non-looping" : "");
  }
}

// "missing" when FindTexture finds nothing, "archive NAME" for a hit inside an archive, and
// "folder" for any other origin.
std::string OriginOf(const TextureSearch& search, std::string_view file) {
  const auto found = FindTexture(search, file);
  if (!found) return "missing";
  if (found->Origin.Kind == TextureOriginKind::Archive) return "archive " + found->Origin.Archive;
  return "folder";
}

void PrintTextures(const Model& model, const TextureSearch& search) {
  if (model.Textures.empty()) return;
  std::printf("Textures:\n");
  // Textures are numbered from 0 here.
  for (std::size_t i = 0; i < model.Textures.size(); ++i) {
    const auto& texture = model.Textures[i];
    std::printf("  %zu \"%s\"", i, texture.Image.c_str());
    // A replaceable id is shown only when it is nonzero.
    if (texture.ReplaceableId != 0) std::printf(" replaceable %d", texture.ReplaceableId);
    // An origin is printed only when TextureFileOf yields a file name.
    if (const auto file = TextureFileOf(texture)) {
      std::printf(" %s", OriginOf(search, *file).c_str());
    }
    std::printf("\n");
  }
}

void PrintGeosets(const Model& model) {
  if (model.Geosets.empty()) return;
  std::printf("Geosets:\n");
  for (std::size_t i = 0; i < model.Geosets.size(); ++i) {
    const auto& geoset = model.Geosets[i];
    std::size_t indices = 0;
    // The triangle count adds up the index lists of all faces and divides by 3. For example, lists
    // of 6 and 3 indices give 3 triangles; leftover indices are dropped by the integer division.
    for (const auto& face : geoset.Faces) indices += face.size();
    std::printf("  %zu %zu vertices, %zu triangles, material %d", i, geoset.Vertices.size(),
                indices / 3, geoset.MaterialID);
    // Level of detail, level name, tangents and skin weights are shown only for versions above
    // classic.
    if (model.FormatVersion > kClassicVersion) {
      std::printf(", LOD %d", geoset.LevelOfDetail);
      if (!geoset.LevelName.empty()) std::printf(" \"%s\"", geoset.LevelName.c_str());
      if (geoset.HasTangents) std::printf(", tangents");
      if (geoset.HasSkinWeights) std::printf(", skin weights");
    }
    std::printf("\n");
  }
}

void PrintVersion(const Model& model) {
  std::printf("Version %d (%s)\n", model.FormatVersion,
              model.FormatVersion > kClassicVersion ? "Reforged" : "classic");
}

// What makes a Reforged model HD: its levels of detail, the geosets that
// carry skin weights, and the kinds of shader its materials ask for.
void PrintHdFacts(const Model& model) {
  // Classic models print no HD section.
  if (model.FormatVersion <= kClassicVersion) return;
  // A set, so each distinct level prints once, in ascending order.
  std::set<int32_t> levels;
  std::size_t skinned = 0;
  for (const TGeoset& geoset : model.Geosets) {
    levels.insert(geoset.LevelOfDetail);
    if (geoset.HasSkinWeights) ++skinned;
  }
  std::map<std::string, std::size_t> shaders;
  for (const TMaterial& material : model.Materials) {
    // Below version 1100, each material counts once by its shader string, with an empty one shown
    // as "(classic)". From 1100 on, each layer's ShaderTypeId counts instead, so a material with 2
    // layers adds 2.
    if (model.FormatVersion < 1100) {
      ++shaders[material.Shader.empty() ? "(classic)" : "\"" + material.Shader + "\""];
      continue;
    }
    for (const TLayer& layer : material.Layers) {
      ++shaders["shader type " + std::to_string(layer.ShaderTypeId)];
    }
  }
  std::printf("HD:\n  LevelsOfDetail     ");
  const char* separator = "";
  for (const int32_t level : levels) {
    std::printf("%s%d", separator, level);
    separator = ", ";
  }
  // "none" follows the label when no geoset exists.
  std::printf("%s\n", levels.empty() ? "none" : "");
  std::printf("  SkinnedGeosets     %zu of %zu\n", skinned, model.Geosets.size());
  std::printf("  Shaders           ");
  // Shader labels print in the map's sorted order, each with its count.
  for (const auto& [shader, count] : shaders) std::printf(" %s x%zu", shader.c_str(), count);
  std::printf("%s\n", shaders.empty() ? " none" : "");
}

void PrintNotices(const LoadedModel& loaded) {
  if (loaded.Notices.empty()) return;
  std::printf("Notices:\n");
  for (const auto& notice : loaded.Notices) std::printf("  %s\n", Describe(notice).c_str());
}

}  // namespace

int RunInfo(std::span<const std::string> args) {
  std::string path;
  std::vector<std::string> data;  // in the order given
  CommandOptions options(CommandNamed("info"));
  // --data may repeat; the paths keep the order given.
  options.AddPathOptions("--data", data);
  options.AddPath("FILE", path);
  if (const auto exit = options.Parse(args)) return *exit;
  const auto loaded = OpenModelFile(path);
  if (!loaded) {
    std::fprintf(stderr, "%s\n", Describe(loaded.error()).c_str());
    return kBadFile;
  }
  const Model& model = loaded->Value;
  std::printf("Model \"%s\"\n", model.ModelName.c_str());
  PrintVersion(model);
  PrintCounts(model);
  PrintHdFacts(model);
  PrintSequences(model);
  // Game data is opened only after the model has loaded, so a failed load returns before it is
  // touched.
  const GameData gameData = OpenGameData(data);
  PrintTextures(model, ModelTextureSearch(path, gameData).Search());
  PrintGeosets(model);
  PrintNotices(*loaded);
  // Once the model loads, info succeeds even when textures are missing.
  return kSuccess;
}

}  // namespace tarkel::cli
