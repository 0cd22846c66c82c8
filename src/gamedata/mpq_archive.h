#pragma once

// One MPQ archive (the game's data files and its maps), opened read-only with
// StormLib. Paths inside an archive use `\` and match without regard to
// letter case, as the game reads them; `/` is taken for `\`.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/read_outcome.h"

namespace tarkel {

class MpqArchive {
 public:
  // A CannotOpen error names the archive and says why (missing, not an
  // archive, damaged).
  static Expected<MpqArchive> Open(const std::string& path);

  MpqArchive(MpqArchive&& other) noexcept;
  MpqArchive& operator=(MpqArchive&& other) noexcept;
  MpqArchive(const MpqArchive&) = delete;
  MpqArchive& operator=(const MpqArchive&) = delete;
  ~MpqArchive();

  const std::string& Path() const { return path_; }

  bool Holds(std::string_view inner) const;
  // Nothing when the archive holds no such file; otherwise its bytes, or the
  // error that kept them from being read (named "archive:inner").
  std::optional<Expected<std::string>> Read(std::string_view inner) const;
  // The names the archive's (listfile) gives, in its order; nothing when the
  // archive has no (listfile), whose names cannot be recovered otherwise.
  std::optional<std::vector<std::string>> ListedFiles() const;

 private:
  MpqArchive(std::string path, void* handle) : path_(std::move(path)), handle_(handle) {}

  std::string path_;
  void* handle_ = nullptr;
};

}  // namespace tarkel
