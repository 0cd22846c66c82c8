#include "gamedata/mpq_archive.h"

#include <StormLib.h>

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

#include "gamedata/archive_member.h"

namespace tarkel {

namespace {

// A damaged block table can claim any size; no texture or model comes near.
constexpr DWORD kLargestFile = 256u << 20;

std::string InnerName(std::string_view inner) {
  std::string name(inner);
  std::replace(name.begin(), name.end(), '/', '\\');
  return name;
}

std::string Reason(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
      return "no such file";
    case ERROR_BAD_FORMAT:
      return "not an MPQ archive";
    case ERROR_FILE_CORRUPT:
    case ERROR_CHECKSUM_ERROR:
      return "the archive is damaged";
    default:
      return "StormLib error " + std::to_string(error);
  }
}

FormatError CannotRead(std::string file, std::string detail) {
  return FormatError{FormatErrorKind::CannotOpen, std::move(file), WholeFile{}, std::move(detail)};
}

class OpenFile {
 public:
  explicit OpenFile(HANDLE handle) : handle_(handle) {}
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  ~OpenFile() { SFileCloseFile(handle_); }
  HANDLE Handle() const { return handle_; }

 private:
  HANDLE handle_;
};

}  // namespace

Expected<MpqArchive> MpqArchive::Open(const std::string& path) {
  // StormLib tells a missing file by no error of its own.
  std::error_code error;
  if (!std::filesystem::exists(path, error)) return CannotRead(path, "no such file");
  HANDLE handle = nullptr;
  if (!SFileOpenArchive(path.c_str(), 0, MPQ_OPEN_READ_ONLY, &handle)) {
    return CannotRead(path, Reason(GetLastError()));
  }
  return MpqArchive(path, handle);
}

MpqArchive::MpqArchive(MpqArchive&& other) noexcept
    : path_(std::move(other.path_)), handle_(std::exchange(other.handle_, nullptr)) {}

MpqArchive& MpqArchive::operator=(MpqArchive&& other) noexcept {
  std::swap(path_, other.path_);
  std::swap(handle_, other.handle_);
  return *this;
}

MpqArchive::~MpqArchive() {
  if (handle_ != nullptr) SFileCloseArchive(handle_);
}

bool MpqArchive::Holds(std::string_view inner) const {
  return SFileHasFile(handle_, InnerName(inner).c_str());
}

std::optional<Expected<std::string>> MpqArchive::Read(std::string_view inner) const {
  const std::string name = InnerName(inner);
  const std::string fileName = ArchiveMemberPath({path_, name});
  if (!SFileHasFile(handle_, name.c_str())) return std::nullopt;
  HANDLE handle = nullptr;
  if (!SFileOpenFileEx(handle_, name.c_str(), SFILE_OPEN_FROM_MPQ, &handle)) {
    return CannotRead(fileName, Reason(GetLastError()));
  }
  const OpenFile file(handle);
  DWORD high = 0;
  const DWORD size = SFileGetFileSize(file.Handle(), &high);
  if (size == SFILE_INVALID_SIZE || high != 0 || size > kLargestFile) {
    return CannotRead(fileName, "the archive gives an impossible size");
  }
  std::string bytes(size, '\0');
  DWORD read = 0;
  if (size > 0 &&
      (!SFileReadFile(file.Handle(), bytes.data(), size, &read, nullptr) || read != size)) {
    return CannotRead(fileName, Reason(GetLastError()));
  }
  return bytes;
}

std::optional<std::vector<std::string>> MpqArchive::ListedFiles() const {
  auto listfile = Read("(listfile)");
  if (!listfile || !*listfile) return std::nullopt;
  std::vector<std::string> names;
  const std::string& text = **listfile;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = std::min(text.find_first_of("\r\n;", start), text.size());
    if (end > start) names.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return names;
}

}  // namespace tarkel
