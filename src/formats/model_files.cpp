#include "formats/model_files.h"

#include "formats/mdl/mdl_reader.h"
#include "formats/mdl/mdl_writer.h"
#include "formats/mdx/mdx_reader.h"
#include "formats/mdx/mdx_writer.h"

namespace tarkel {

namespace {

bool EndsWithIgnoringCase(std::string_view text, std::string_view suffix) {
  if (text.size() < suffix.size()) return false;
  text.remove_prefix(text.size() - suffix.size());
  for (std::size_t i = 0; i < suffix.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != suffix[i]) return false;
  }
  return true;
}

FormatError NotAvailable(const std::string& path, const char* what) {
  return FormatError{FormatErrorKind::WrongFormat, path, WholeFile{}, what};
}

}  // namespace

ModelFileKind ModelFileKindOf(std::string_view path) {
  if (path.size() <= 3) return ModelFileKind::Mdl;
  if (EndsWithIgnoringCase(path, ".mdl")) return ModelFileKind::Mdl;
  if (EndsWithIgnoringCase(path, ".mdx")) return ModelFileKind::Mdx;
  return ModelFileKind::Other;
}

Expected<LoadedModel> ReadModelFile(const std::string& path) {
  switch (ModelFileKindOf(path)) {
    case ModelFileKind::Mdl:
      return ReadMdl(path);
    case ModelFileKind::Mdx:
      return ReadMdx(path);
    case ModelFileKind::Other:
      break;
  }
  return NotAvailable(path, "only MDL and MDX models can be opened so far");
}

std::optional<FormatError> WriteModelFile(const Model& model, const std::string& path) {
  if (ModelFileKindOf(path) == ModelFileKind::Mdx) return WriteMdx(model, path);
  return WriteMdl(model, path);
}

}  // namespace tarkel
