#pragma once

// Opening any model the editor can read, by the name of its file: MDL and
// MDX models are read as they are, everything else is imported as a World of
// Warcraft model. The editor's open command and tarkel-cli both come here.

#include <string>
#include <vector>

#include "imports/m2_import.h"
#include "model/model.h"
#include "model/read_outcome.h"

namespace tarkel {

// ".mdl" (and any name of three characters or fewer) and ".mdx", in any
// letter case, go to their readers; any other name to the M2 import, which
// converts the model's skins beside it only when asked to (and then lists the
// files it rewrote in `converted`, when given): reading alone writes nothing.
// "archive:inner" (archive_member.h) reads an MDL or MDX model from inside an
// archive.
Expected<LoadedModel> OpenModelFile(const std::string& path,
                                    SkinConversion skins = SkinConversion::Leave,
                                    std::vector<std::string>* converted = nullptr);

}  // namespace tarkel
