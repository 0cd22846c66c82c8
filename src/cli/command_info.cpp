// tarkel-cli info FILE: what a model holds, at a glance.

#include <cstdio>
#include <string>

#include "cli/command.h"
#include "imports/open_model_file.h"

namespace tarkel::cli {

namespace {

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
  PrintCount("EventObjects", model.EventObjects.size());
  PrintCount("Cameras", model.Cameras.size());
  PrintCount("CollisionShapes", model.CollisionShapes.size());
  PrintCount("Tracks", model.Controllers.size());
}

void PrintSequences(const Model& model) {
  if (model.Sequences.empty()) return;
  std::printf("Sequences:\n");
  for (const auto& sequence : model.Sequences) {
    std::printf("  \"%s\" %d-%d%s\n", sequence.Name.c_str(), sequence.IntervalStart,
                sequence.IntervalEnd, sequence.NonLooping ? " non-looping" : "");
  }
}

void PrintTextures(const Model& model) {
  if (model.Textures.empty()) return;
  std::printf("Textures:\n");
  for (std::size_t i = 0; i < model.Textures.size(); ++i) {
    const auto& texture = model.Textures[i];
    std::printf("  %zu \"%s\"", i, texture.Image.c_str());
    if (texture.ReplaceableId != 0) std::printf(" replaceable %d", texture.ReplaceableId);
    std::printf("\n");
  }
}

void PrintGeosets(const Model& model) {
  if (model.Geosets.empty()) return;
  std::printf("Geosets:\n");
  for (std::size_t i = 0; i < model.Geosets.size(); ++i) {
    const auto& geoset = model.Geosets[i];
    std::size_t indices = 0;
    for (const auto& face : geoset.Faces) indices += face.size();
    std::printf("  %zu %zu vertices, %zu triangles, material %d\n", i, geoset.Vertices.size(),
                indices / 3, geoset.MaterialID);
  }
}

void PrintNotices(const LoadedModel& loaded) {
  if (loaded.Notices.empty()) return;
  std::printf("Notices:\n");
  for (const auto& notice : loaded.Notices) std::printf("  %s\n", Describe(notice).c_str());
}

}  // namespace

int RunInfo(std::span<const std::string> args) {
  if (args.size() != 1 || args[0].empty() || args[0].front() == '-') {
    for (const auto& command : Commands()) {
      if (command.Name == "info") return UsageError(command);
    }
    return kUsage;
  }
  const auto loaded = OpenModelFile(args[0]);
  if (!loaded) {
    std::fprintf(stderr, "%s\n", Describe(loaded.error()).c_str());
    return kBadFile;
  }
  const Model& model = loaded->Value;
  std::printf("Model \"%s\"\n", model.ModelName.c_str());
  PrintCounts(model);
  PrintSequences(model);
  PrintTextures(model);
  PrintGeosets(model);
  PrintNotices(*loaded);
  return kSuccess;
}

}  // namespace tarkel::cli
