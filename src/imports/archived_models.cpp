#include "imports/archived_models.h"

#include <algorithm>

#include "formats/mdl/mdl_reader.h"
#include "formats/mdx/mdx_reader.h"
#include "formats/model_files.h"
#include "gamedata/mpq_archive.h"
#include "imports/folder_search.h"

namespace tarkel {

namespace {

bool IsModelName(const std::string& name) {
  return MatchesWildcard(name, "*.mdl") || MatchesWildcard(name, "*.mdx");
}

std::string LowerAscii(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

}  // namespace

Expected<std::optional<std::vector<std::string>>> ModelsInArchive(const std::string& archivePath) {
  auto archive = MpqArchive::Open(archivePath);
  if (!archive) return archive.error();
  auto listed = archive->ListedFiles();
  if (!listed) return std::optional<std::vector<std::string>>();
  std::vector<std::string> models;
  for (std::string& name : *listed) {
    if (IsModelName(name) && archive->Holds(name)) models.push_back(std::move(name));
  }
  std::sort(models.begin(), models.end(), [](const std::string& a, const std::string& b) {
    return std::pair(LowerAscii(a), a) < std::pair(LowerAscii(b), b);
  });
  return std::optional(std::move(models));
}

Expected<LoadedModel> ReadArchivedModel(const ArchiveMember& member) {
  const std::string name = ArchiveMemberPath(member);
  auto archive = MpqArchive::Open(member.Archive);
  if (!archive) return archive.error();
  auto bytes = archive->Read(member.Inner);
  if (!bytes) {
    return FormatError{FormatErrorKind::CannotOpen, name, WholeFile{},
                       "the archive holds no such file"};
  }
  if (!*bytes) return bytes->error();
  switch (ModelFileKindOf(member.Inner)) {
    case ModelFileKind::Mdl:
      return ReadMdlText(**bytes, name);
    case ModelFileKind::Mdx:
      return ReadMdxBytes(**bytes, name);
    case ModelFileKind::Other:
      break;
  }
  return FormatError{FormatErrorKind::WrongFormat, name, WholeFile{},
                     "only MDL and MDX models open from archives"};
}

bool ArchivedModelExists(const ArchiveMember& member) {
  auto archive = MpqArchive::Open(member.Archive);
  return archive && archive->Holds(member.Inner);
}

}  // namespace tarkel
