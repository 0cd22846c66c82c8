/*
 * Turns the bytes of an M2 model into a LoadedModel. CheckLayout first checks the "MD20" magic,
 * the header length and the version, and only then is an M2File built and the header parsed. The
 * readers then share that one M2File, each appending to the model, and the first one to return
 * false ends the import with the error the file recorded. ImportM2 wraps this with reading the
 * file from disk, an optional skin conversion beside it, and pointing skin texture names at files
 * in the model's folder.
 */
#include "imports/m2_import.h"

#include <optional>
#include <string>

#include "imports/m2_file.h"
#include "imports/m2_geosets.h"
#include "imports/m2_names.h"
#include "imports/m2_nodes.h"
#include "imports/m2_skins.h"
#include "model/file_io.h"

namespace tarkel {

namespace {

// The last version whose views are stored inside the model file in the
// layout read here; later versions keep them in separate .skin files or
// change the record sizes.
constexpr uint32_t kLastReadVersion = 256;
// From this version on the views live in separate .skin files.
constexpr uint32_t kFirstSkinFileVersion = 264;

// The tests run in a fixed order and the first one that fails is reported. A file with the right
// magic but shorter than kHeaderSize gets UnexpectedEnd at its own length. Version 260 gets the
// plain message, and version 270 gets the .skin one.
std::optional<FormatError> CheckLayout(std::string_view bytes, const std::string& fileName) {
  ByteReader reader(bytes);
  const std::string_view magic = reader.Bytes(4);
  if (magic != "MD20") {
    return FormatError{FormatErrorKind::WrongFormat, fileName, ByteOffset{0},
                       "a World of Warcraft model begins with \"MD20\""};
  }
  const uint32_t version = reader.U32();
  if (reader.Failed() || bytes.size() < m2::kHeaderSize) {
    return FormatError{FormatErrorKind::UnexpectedEnd, fileName, ByteOffset{bytes.size()},
                       "the header needs " + std::to_string(m2::kHeaderSize) + " bytes"};
  }
  // Versions from 264 on get the .skin explanation, and 257 to 263 fall through to the next test.
  if (version >= kFirstSkinFileVersion) {
    return FormatError{FormatErrorKind::UnsupportedVersion, fileName, ByteOffset{4},
                       "version " + std::to_string(version) +
                           " keeps its views in separate .skin files; models up to version " +
                           std::to_string(kLastReadVersion) + " are imported"};
  }
  if (version > kLastReadVersion) {
    return FormatError{FormatErrorKind::UnsupportedVersion, fileName, ByteOffset{4},
                       "version " + std::to_string(version) + "; models up to version " +
                           std::to_string(kLastReadVersion) + " are imported"};
  }
  return std::nullopt;
}

// Takes the first int32 of each record in file order, so global sequence i in the model is record
// i of the file.
void ReadGlobalSequences(const m2::M2Header& header, Model& model) {
  for (uint32_t i = 0; i < header.GlobalSequences.Count(); ++i) {
    model.GlobalSequences.push_back(header.GlobalSequences.Record(i).I32());
  }
}

// Textures are named by type: the stored file name, or a skin name made from
// the model's name.
bool ReadTextures(m2::M2File& file, const m2::M2Header& header, Model& model) {
  for (uint32_t i = 0; i < header.Textures.Count(); ++i) {
    ByteReader record = header.Textures.Record(i);
    // The record's type chooses how the image name is made, two bytes are skipped, and the next 16
    // bits are flags: bit 0 wraps the width and bit 1 the height, so flags 3 sets both.
    const int32_t type = record.I32();
    record.Skip(2);
    const uint16_t flags = record.U16();
    TTexture texture;
    texture.Image =
        m2::TextureImage(type, file.Text(record, "a texture's file name"), model.ModelName);
    texture.WrapWidth = (flags & 0x1) != 0;
    texture.WrapHeight = (flags & 0x2) != 0;
    texture.ReplaceableId = 0;
    model.Textures.push_back(std::move(texture));
  }
  // Errors from Text are checked only after the loop, so textures of a failing file are still
  // pushed; the caller then drops the whole model.
  return !file.Failed();
}

}  // namespace

Expected<LoadedModel> ImportM2Bytes(std::string_view bytes, const std::string& fileName) {
  if (auto error = CheckLayout(bytes, fileName)) return *error;
  m2::M2File file(bytes, fileName);
  const m2::M2Header header = m2::ReadHeader(file);
  // A header error stops the import before anything is put into a model.
  if (file.Failed()) return file.Error();

  LoadedModel loaded;
  Model& model = loaded.Value;
  model.ModelName = header.Name;
  // Global sequences first: every track checks its global sequence against them.
  ReadGlobalSequences(header, model);
  // The || chain stops at the first reader that fails. Geosets must come before
  // ReadSequencesAndExtents, which fits the extents of the geosets already in the model.
  if (!ReadTextures(file, header, model) || !m2::ReadTextureAnims(file, header, model) ||
      !m2::ReadGeosets(file, header, model, loaded.Notices) ||
      !m2::ReadSequencesAndExtents(file, header, model) ||
      !m2::ReadBonesAndAttachments(file, header, model) || !m2::ReadCameras(file, header, model)) {
    return file.Error();
  }
  return loaded;
}

// Skins are converted only after the import has succeeded, and names are resolved in both modes,
// after any conversion.
Expected<LoadedModel> ImportM2(const std::string& path, SkinConversion skins,
                               std::vector<std::string>* converted) {
  Expected<std::string> bytes = ReadWholeFile(path);
  if (!bytes) return bytes.error();
  Expected<LoadedModel> loaded = ImportM2Bytes(*bytes, path);
  if (!loaded) return loaded;
  if (skins == SkinConversion::ConvertInPlace) {
    std::vector<std::string> written = m2::ConvertSkins(path, loaded->Value, loaded->Notices);
    // `converted` is appended to and never cleared, so one list can collect the files of several
    // imports.
    if (converted != nullptr) converted->insert(converted->end(), written.begin(), written.end());
  }
  m2::ResolveSkinNames(path, loaded->Value);
  return loaded;
}

}  // namespace tarkel
