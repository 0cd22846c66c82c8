#include "cli/editor_opening.h"

#include <cstdio>

#include "cli/command.h"

namespace tarkel::cli {

std::optional<int> OpenInEditor(Editor& editor, const std::string& path) {
  const OpenOutcome opened = editor.Open(path);
  if (opened.Error) {
    std::fprintf(stderr, "%s\n", Describe(*opened.Error).c_str());
    return kBadFile;
  }
  for (const ReadNotice& notice : opened.Notices) {
    std::fprintf(stderr, "%s: warning: %s\n", path.c_str(), Describe(notice).c_str());
  }
  return std::nullopt;
}

}  // namespace tarkel::cli
