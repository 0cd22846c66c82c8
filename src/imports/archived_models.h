#pragma once

// Models inside MPQ archives and maps: listing them and reading one.

#include <optional>
#include <string>
#include <vector>

#include "gamedata/archive_member.h"
#include "model/model.h"
#include "model/read_outcome.h"

namespace tarkel {

// The MDL and MDX models the archive's (listfile) names and the archive
// holds, sorted without regard to case. Nothing inside when the archive has
// no (listfile); an error when it is no archive at all.
Expected<std::optional<std::vector<std::string>>> ModelsInArchive(const std::string& archivePath);

// Reads an MDL or MDX model from inside an archive; messages name it as
// "archive:inner".
Expected<LoadedModel> ReadArchivedModel(const ArchiveMember& member);

// True when `path` names a model inside an archive that holds it.
bool ArchivedModelExists(const ArchiveMember& member);

}  // namespace tarkel
