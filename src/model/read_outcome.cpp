/*
 * Builds the English one-line texts that the command-line tool prints for read errors and notices.
 * An error becomes the file, an optional place, a fixed phrase for its kind and an optional
 * detail, joined by colons. A notice becomes a sentence filled in from its counts and section
 * name.
 */
#include "model/read_outcome.h"

namespace tarkel {

namespace {

const char* WhatFailed(FormatErrorKind kind) {
  switch (kind) {
    case FormatErrorKind::CannotOpen:
      return "cannot read the file";
    case FormatErrorKind::CannotWrite:
      return "cannot write the file";
    case FormatErrorKind::UnexpectedEnd:
      return "the data ends too early";
    case FormatErrorKind::BadNumber:
      return "not a valid number";
    case FormatErrorKind::UnexpectedText:
      return "unexpected text";
    case FormatErrorKind::CountTooLarge:
      return "a count promises more than the data holds";
    case FormatErrorKind::BadReference:
      return "a reference points outside the data";
    case FormatErrorKind::UnsupportedVersion:
      return "unsupported format version";
    case FormatErrorKind::WrongFormat:
      return "not a file of this format";
    case FormatErrorKind::NoGeometry:
      return "nothing to import";
  }
  // Reached only for a value outside the enumerators, which no case names.
  return "error";
}

}  // namespace

std::string Describe(const FormatError& error) {
  std::string text = error.File;
  const std::string place = Describe(error.Place);
  // With File a.mdl, kind BadNumber and Detail x1, an empty place gives "a.mdl: not a valid
  // number: x1"; a non-empty place adds ":" and its text right after the file name.
  if (!place.empty()) text += ":" + place;
  text += ": ";
  text += WhatFailed(error.Kind);
  if (!error.Detail.empty()) text += ": " + error.Detail;
  return text;
}

std::string Describe(const ReadNotice& notice) {
  switch (notice.Kind) {
    case ReadNoticeKind::NoTextureSection:
      return "no Textures section";
    case ReadNoticeKind::NoMaterialSection:
      return "no Materials section";
    case ReadNoticeKind::FewerGeosetsThanAnnounced:
      return "the header announces " + std::to_string(notice.Announced) + " geosets, " +
             std::to_string(notice.Found) + " found";
    case ReadNoticeKind::BlockCountMismatch:
      // For example, Announced 3, Found 2 and Section "Bone" read "the header announces 3 Bone
      // blocks, 2 found".
      return "the header announces " + std::to_string(notice.Announced) + " " + notice.Section +
             " blocks, " + std::to_string(notice.Found) + " found";
    case ReadNoticeKind::GeosetWithoutMaterial:
      // Found is 0-based here, so adding 1 shows the user the geoset numbered from 1.
      return "no texture unit describes the material of geoset " +
             std::to_string(notice.Found + 1) + "; it gets the first material";
    case ReadNoticeKind::SkinNotConverted:
      return "skin texture not converted: " + notice.Section;
  }
  // Reached only for a kind outside the enumerators.
  return "notice";
}

}  // namespace tarkel
