#include "cli/edit_uv_commands.h"

#include <vector>

#include "edit/texture_map/texture_map_editor.h"
#include "edit/texture_map/texture_path_list.h"

namespace tarkel::cli {

namespace {

constexpr float kPercentMin = 1;
constexpr float kPercentMax = 6000;

// A session of the texture-map editor with every working point selected,
// taken back into the model as the window does when it closes.
template <class Edit>
EditError OnSelectedUvs(Editor& editor, Edit edit) {
  if (editor.CurrentModule() != EditorModule::VertexEditor) {
    return std::string("works in the vertex editor only");
  }
  if (editor.Selection().SelectedVertices.empty()) return std::string("nothing is selected");
  TextureMapEditor session;
  session.Begin(editor);
  session.SelectAll();
  edit(session);
  editor.ApplyTextureMapSession(session.SessionTexCoords());
  return std::nullopt;
}

EditError ReadPercent(std::string_view word, float& percent) {
  if (EditError error = ReadNumber(word, percent)) return error;
  if (percent < kPercentMin || percent > kPercentMax) {
    return "expected a percentage from 1 to 6000, got " + Quoted(word);
  }
  return std::nullopt;
}

}  // namespace

EditError UvMove(Editor& editor, Arguments args, std::ostream&) {
  Vec2 delta;
  if (EditError error = ReadNumber(args[0], delta.u)) return error;
  if (EditError error = ReadNumber(args[1], delta.v)) return error;
  return OnSelectedUvs(editor, [&](TextureMapEditor& session) { session.MovePoints(delta); });
}

EditError UvScale(Editor& editor, Arguments args, std::ostream&) {
  float percentU = 0;
  float percentV = 0;
  if (EditError error = ReadPercent(args[0], percentU)) return error;
  if (EditError error = ReadPercent(args[1], percentV)) return error;
  return OnSelectedUvs(editor, [&](TextureMapEditor& session) {
    session.ScalePoints(percentU / 100, percentV / 100);
  });
}

EditError UvRotate(Editor& editor, Arguments args, std::ostream&) {
  float degrees = 0;
  if (EditError error = ReadNumber(args[0], degrees)) return error;
  return OnSelectedUvs(editor, [&](TextureMapEditor& session) { session.RotatePoints(degrees); });
}

EditError UvProject(Editor& editor, Arguments, std::ostream&) {
  const ScreenProjector projector(editor.Matrices(), editor.GetViewport());
  const TGeoset& geoset = editor.CurrentGeosetRecord();
  return OnSelectedUvs(
      editor, [&](TextureMapEditor& session) { session.Project(projector, geoset.Vertices); });
}

EditError TexturePath(Editor& editor, Arguments args, std::ostream&) {
  const std::vector<int32_t> listed = RenamableTextures(editor.GetModel());
  int32_t number = 1;
  if (args.size() == 2) {
    if (EditError error = ReadWholeNumber(args[0], number)) return error;
  }
  if (number < 1 || static_cast<std::size_t>(number) > listed.size()) {
    return "the model lists " + std::to_string(listed.size()) +
           " texture paths to rename, no path " + std::to_string(number);
  }
  editor.RenameTexture(listed[static_cast<std::size_t>(number - 1)], args.back());
  return std::nullopt;
}

void PrintUvs(const Editor& editor, std::ostream& out) {
  TextureMapEditor session;
  session.Begin(editor);
  const char* separator = "";
  for (const int32_t vertex : session.WorkSet()) {
    const Vec2 uv = session.Uv(vertex);
    out << separator << vertex + 1 << ' ';
    PrintNumber(out, uv.u);
    out << ' ';
    PrintNumber(out, uv.v);
    separator = "\n";
  }
}

}  // namespace tarkel::cli
