#pragma once

// Reading models in the MDL text format, versions 800 (classic) to 1200
// (Reforged), each with its own fields.
//
// The text is split into tokens and read block by block. Keywords match whole
// words without regard to case; names, paths and every other string come back
// byte for byte as written. Unknown blocks and entries are passed over by
// brace matching.
//
// Blocks are counted as found, for every kind: the model holds the blocks the
// text holds. A count in the Model header (NumGeosets, NumBones, ...) or in a
// section head ("Textures 4", "PivotPoints 12") that disagrees with what was
// found only gives a ReadNotice: FewerGeosetsThanAnnounced when geosets are
// missing, BlockCountMismatch otherwise. A header without a count says
// nothing. A data list inside a block (vertices, keys of a track, triangle
// indices, event frames, ...) must hold at least as many entries as its
// count announces; a longer list is kept whole.
//
// A file that cannot be read as a whole (a malformed number, a missing brace,
// truncated text, a count that promises more than the text holds, a
// FormatVersion other than 800, 900, 1000, 1100 and 1200) gives one FormatError naming the file,
// the "line:column" and the offending text; nothing is returned. A file without a Version block is
// read as version 800.

#include <string>
#include <string_view>

#include "model/model.h"

namespace tarkel {

// Reads the MDL file at `path`.
Expected<LoadedModel> ReadMdl(const std::string& path);

// Reads MDL text held in memory; `fileName` names it in errors.
Expected<LoadedModel> ReadMdlText(std::string_view text, const std::string& fileName);

}  // namespace tarkel
