/*
 * Routes a path to its reader: archive members first, then names ModelFileKindOf calls Other to
 * the M2 import with the skin options, and everything else to ReadModelFile.
 */
#include "imports/open_model_file.h"

#include "formats/model_files.h"
#include "imports/archived_models.h"
#include "imports/m2_import.h"

namespace tarkel {

Expected<LoadedModel> OpenModelFile(const std::string& path, SkinConversion skins,
                                    std::vector<std::string>* converted) {
  if (auto member = SplitArchiveMember(path)) return ReadArchivedModel(*member);
  if (ModelFileKindOf(path) == ModelFileKind::Other) return ImportM2(path, skins, converted);
  return ReadModelFile(path);
}

}  // namespace tarkel
