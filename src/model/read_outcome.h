#pragma once

// What readers and decoders report: a value, or one FormatError naming the
// file and the place; a successful read may carry notices the user should see.
// The windows show these in Russian from their own table, the command-line
// tool in English through Describe().

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "model/error_place.h"

namespace tarkel {

enum class FormatErrorKind {
  CannotOpen,          // the file could not be opened or read
  CannotWrite,         // the target could not be written or replaced
  UnexpectedEnd,       // the data ends inside a block, record or value
  BadNumber,           // a number token that is not a number
  UnexpectedText,      // text where a particular word or brace belongs
  CountTooLarge,       // a count that promises more than the data holds
  BadReference,        // an offset or index pointing outside the data
  UnsupportedVersion,  // a format version this build does not read
  WrongFormat,         // not a file of the expected kind at all
  NoGeometry,          // an import found nothing to build a geoset from
};

struct FormatError {
  FormatErrorKind Kind = FormatErrorKind::UnexpectedText;
  std::string File;
  ErrorPlace Place;
  // The offending text, the version found, or the system's reason.
  std::string Detail;
};

// One line, "file:place: what", the convention of command-line tools.
std::string Describe(const FormatError& error);

enum class ReadNoticeKind {
  NoTextureSection,           // read on with no textures
  NoMaterialSection,          // read on with no materials
  FewerGeosetsThanAnnounced,  // Found of Announced geosets were present
  BlockCountMismatch,         // a header count disagrees with the blocks found
  GeosetWithoutMaterial,      // imported geoset Found (0-based) got material 0
  SkinNotConverted,           // a BLP2 skin stayed as it was: Section describes why, Found is the
                              // Blp2Conversion outcome (src/textures/blp2_to_blp1.h)
};

struct ReadNotice {
  ReadNoticeKind Kind;
  std::string Section;  // the block kind concerned, where there is one
  int64_t Announced = 0;
  int64_t Found = 0;
  bool operator==(const ReadNotice&) const = default;
};

std::string Describe(const ReadNotice& notice);

// A value or the error that prevented it.
template <class T>
class Expected {
 public:
  Expected(T value) : state_(std::move(value)) {}            // NOLINT: implicit by design
  Expected(FormatError error) : state_(std::move(error)) {}  // NOLINT: implicit by design

  bool has_value() const { return state_.index() == 0; }
  explicit operator bool() const { return has_value(); }
  T& value() { return std::get<0>(state_); }
  const T& value() const { return std::get<0>(state_); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }
  T& operator*() { return value(); }
  const T& operator*() const { return value(); }
  const FormatError& error() const { return std::get<1>(state_); }

 private:
  std::variant<T, FormatError> state_;
};

}  // namespace tarkel
