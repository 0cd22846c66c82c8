#include "imports/open_model_file.h"

#include "formats/model_files.h"
#include "imports/m2_import.h"

namespace tarkel {

Expected<LoadedModel> OpenModelFile(const std::string& path) {
  if (ModelFileKindOf(path) == ModelFileKind::Other) return ImportM2(path);
  return ReadModelFile(path);
}

}  // namespace tarkel
