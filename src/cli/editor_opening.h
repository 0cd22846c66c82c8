#pragma once

// Opening a model in an Editor for a command: a failure is one line on
// standard error, the reader's notices are warnings there.

#include <optional>
#include <string>

#include "edit/editor.h"

namespace tarkel::cli {

// The exit code to return when the model did not open; nothing when it did.
std::optional<int> OpenInEditor(Editor& editor, const std::string& path);

}  // namespace tarkel::cli
