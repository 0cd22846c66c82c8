#pragma once

// MPQ archives written in the tests themselves with StormLib, so that no
// game file is ever needed or kept.

#include <StormLib.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace tarkel::testing {

// A 2 × 2 paletted BLP1 texture.
inline std::string SmallBlp() {
  std::string blp = "BLP1";
  const int32_t header[] = {1, 8, 2, 2, 4, 1, 1180};
  blp.append(reinterpret_cast<const char*>(header), sizeof header);
  blp.resize(1180, '\0');  // mipmap offsets and sizes 0 but the first, the palette black
  const int32_t size = 8;
  std::memcpy(&blp[92], &size, sizeof size);
  return blp + std::string(4, '\0') + std::string(4, '\xFF');
}

struct ArchivedFile {
  std::string Name;  // the path inside the archive, with `\`
  std::string Bytes;
};

// Writes a fresh archive at `path`; with `listfile` false it keeps no
// (listfile), like many protected maps. False when StormLib refused.
inline bool WriteMpq(const std::string& path, const std::vector<ArchivedFile>& files,
                     bool listfile = true) {
  // The plain SFileCreateArchive always adds a (listfile).
  SFILE_CREATE_MPQ create;
  std::memset(&create, 0, sizeof create);
  create.cbSize = sizeof create;
  create.dwMpqVersion = MPQ_FORMAT_VERSION_1;
  create.dwFileFlags1 = listfile ? MPQ_FILE_DEFAULT_INTERNAL : 0;
  create.dwSectorSize = 0x1000;
  create.dwMaxFileCount = static_cast<DWORD>(files.size() + 16);
  HANDLE archive = nullptr;
  if (!SFileCreateArchive2(path.c_str(), &create, &archive)) return false;
  bool written = true;
  for (const ArchivedFile& file : files) {
    HANDLE handle = nullptr;
    const auto size = static_cast<DWORD>(file.Bytes.size());
    written =
        written &&
        SFileCreateFile(archive, file.Name.c_str(), 0, size, 0,
                        MPQ_FILE_COMPRESS | MPQ_FILE_REPLACEEXISTING, &handle) &&
        (size == 0 || SFileWriteFile(handle, file.Bytes.data(), size, MPQ_COMPRESSION_ZLIB)) &&
        SFileFinishFile(handle);
  }
  return SFileCloseArchive(archive) && written;
}

}  // namespace tarkel::testing
