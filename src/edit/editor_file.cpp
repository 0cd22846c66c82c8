#include <fstream>

#include "edit/editor.h"
#include "formats/model_files.h"
#include "imports/archived_models.h"
#include "imports/open_model_file.h"

namespace tarkel {

bool FileCanBeOpened(const std::string& path) {
  if (auto member = SplitArchiveMember(path)) return ArchivedModelExists(*member);
  std::ifstream file(path, std::ios::binary);
  return file.is_open();
}

std::string ModelPathAfterOpening(const std::string& path) {
  if (ModelFileKindOf(path) != ModelFileKind::Other || path.size() < 3) return path;
  return path.substr(0, path.size() - 3) + ".mdx";
}

OpenOutcome Editor::Open(const std::string& path) {
  if (Busy()) return {};
  OpenOutcome outcome;
  // Opening an M2 to work on it readies its skins for the game, as saving
  // it as MDX beside them expects.
  Expected<LoadedModel> loaded = OpenModelFile(path, SkinConversion::ConvertInPlace);
  if (!loaded) {
    outcome.Error = loaded.error();
    return outcome;
  }
  outcome.Notices = std::move(loaded->Notices);
  model_ = std::move(loaded->Value);
  modelPath_ = ModelPathAfterOpening(path);
  EnterModelLoadedState();
  outcome.Opened = true;
  return outcome;
}

std::optional<FormatError> Editor::Save() {
  // Writing into archives is left to the tools made for them.
  if (SplitArchiveMember(modelPath_)) {
    return FormatError{FormatErrorKind::CannotWrite, modelPath_, WholeFile{},
                       "the model lies inside an archive; save it as a file"};
  }
  std::optional<FormatError> error = WriteModelFile(model_, modelPath_);
  if (!error) savedVersion_ = history_.DataVersion();
  return error;
}

std::optional<FormatError> Editor::SaveAs(const std::string& path) {
  modelPath_ = path;
  return Save();
}

}  // namespace tarkel
