#include "cli/model_picture.h"

#include <cstdio>

#include "cli/command.h"
#include "cli/editor_opening.h"
#include "cli/game_data_sources.h"
#include "cli/sequence_lookup.h"
#include "gamedata/model_texture_search.h"
#include "gamedata/spawned_models.h"
#include "model/file_io.h"
#include "render/editor_frame.h"
#include "render/offscreen_context.h"
#include "render/team_colors.h"
#include "textures/image_codecs.h"
#include "textures/texture_loading.h"

namespace tarkel::cli {

namespace {

// Shows the frame asked for in the animation editor; false (after a line on
// standard error) when the model has no such sequence or frame.
bool ShowFrame(Editor& editor, const ModelPictureRequest& request) {
  if (!request.Sequence && !request.Frame) return true;
  const Model& model = editor.GetModel();
  const TSequence* sequence = request.Sequence ? FindSequence(model, *request.Sequence)
                                               : SequenceContaining(model, *request.Frame);
  if (sequence == nullptr) {
    if (request.Sequence) {
      std::fprintf(stderr, "%s: no sequence named '%s'\n", request.ModelPath.c_str(),
                   request.Sequence->c_str());
    } else {
      std::fprintf(stderr, "%s: no sequence holds frame %d\n", request.ModelPath.c_str(),
                   *request.Frame);
    }
    return false;
  }
  const int32_t frame = request.Frame ? *request.Frame : sequence->IntervalStart;
  editor.EnterAnimationEditor();
  editor.ChooseSequence(static_cast<int32_t>(sequence - model.Sequences.data()));
  if (!editor.SetFrame(frame)) {
    std::fprintf(stderr, "%s: frame %d lies outside sequence '%s' (%d to %d)\n",
                 request.ModelPath.c_str(), frame, sequence->Name.c_str(), sequence->IntervalStart,
                 sequence->IntervalEnd);
    return false;
  }
  return true;
}

}  // namespace

int DrawModelPicture(const ModelPictureRequest& request, RgbaImage& picture) {
  Editor editor;
  editor.SetViewportSize(request.Width, request.Height);
  if (const auto exit = OpenInEditor(editor, request.ModelPath)) return *exit;
  editor.LookFrom(request.Yaw, request.Pitch);
  editor.SetTeamColor(request.TeamColour);
  editor.SetViewMode(request.Mode);
  if (request.ModelAlone) {
    for (bool ViewOptions::*guide :
         {&ViewOptions::GridXY, &ViewOptions::ShowAttachments, &ViewOptions::ShowEmitters}) {
      editor.SetViewToggle(guide, false);
    }
  }
  if (!ShowFrame(editor, request)) return kUsage;

  const GameData gameData = OpenGameData(request.Data);
  const ModelTextureSearch search(request.ModelPath, gameData);
  TexturePixels pixels;
  for (const TextureReportEntry& missing : LoadTextures(editor.GetModel().Textures, search.Search(),
                                                        TeamColorOf(request.TeamColour), pixels)) {
    std::fprintf(stderr, "%s: warning: texture %s not loaded\n", request.ModelPath.c_str(),
                 missing.Name.c_str());
  }
  std::vector<SpawnedModel> spawned =
      LoadSpawnedModels(editor.GetModel(), search.Search(), TeamColorOf(request.TeamColour));
  for (const SpawnedModel& model : spawned) {
    if (model.Problem == SpawnedModelProblem::None) continue;
    std::fprintf(stderr, "%s: warning: particle model %s not loaded, drawn as markers%s%s\n",
                 request.ModelPath.c_str(), model.Path.c_str(), model.Detail.empty() ? "" : ": ",
                 model.Detail.c_str());
  }

  OffscreenContext context;
  if (const std::string problem = context.Open(request.Width, request.Height); !problem.empty()) {
    std::fprintf(stderr, "cannot draw offscreen: %s\n", problem.c_str());
    return kBadFile;
  }
  EditorFrame frame;
  frame.UsePixels(std::move(pixels), editor.ModelGeneration());
  frame.UseSpawnedModels(std::move(spawned), editor.ModelGeneration());
  frame.Paint(editor);
  picture.Width = request.Width;
  picture.Height = request.Height;
  picture.Pixels = context.ReadPixels();
  frame.Release();
  return kSuccess;
}

int WritePicture(const RgbaImage& picture, const std::string& pngPath) {
  const Expected<std::string> png = EncodePng(picture, pngPath);
  if (!png) {
    std::fprintf(stderr, "%s\n", Describe(png.error()).c_str());
    return kBadFile;
  }
  if (const auto error = WriteFileAtomically(pngPath, *png)) {
    std::fprintf(stderr, "%s\n", Describe(*error).c_str());
    return kBadFile;
  }
  return kSuccess;
}

}  // namespace tarkel::cli
