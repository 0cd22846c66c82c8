#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "model/read_outcome.h"

namespace tarkel {

// The whole file as bytes.
Expected<std::string> ReadWholeFile(const std::string& path);

// Writes `path.tmp` beside the target, flushes it to disk and renames it over
// the target, so a failed write leaves the previous file intact. Returns the
// error (with the system's reason) or nothing on success.
std::optional<FormatError> WriteFileAtomically(const std::string& path, std::string_view bytes);

}  // namespace tarkel
