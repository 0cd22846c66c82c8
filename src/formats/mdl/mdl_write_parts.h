#pragma once

// Pieces shared by the writers of the MDL sections.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "formats/mdl/mdl_text_sink.h"
#include "model/model.h"

namespace tarkel {

// Geosets without vertices are not written, and neither are the geoset
// animations of such geosets; the others are numbered in the file as they are
// written. Each table maps a model index to its written index (-1 = left out).
struct WrittenNumbering {
  std::vector<int32_t> Geosets;
  std::vector<int32_t> GeosetAnims;

  explicit WrittenNumbering(const Model& model);

  // A reference as it is written: indices of written items are renumbered,
  // indices of left-out items become -1, anything else (-1, the "Multiple"
  // and "None" markers, out-of-range values) is written as held.
  static int32_t Renumbered(const std::vector<int32_t>& table, int32_t index);
};

// A track block held back to be written later (see TrackOrderKeeper).
struct HeldTrack {
  int32_t Track;
  std::string Indent;
  std::string Head;
};

struct MdlWriter {
  MdlTextSink& Out;
  const Model& Source;
  const WrittenNumbering& Numbering;
  // While set, track blocks whose head starts with `HeldDepth` tabs are
  // collected here instead of written.
  std::vector<HeldTrack>* Held = nullptr;
  std::size_t HeldDepth = 0;
  // Set while the writer only looks at records (see KeepTextTrackOrder):
  // the record's tracks are not written, and this tells whether they are
  // numbered in another order than the writer would put them.
  bool* TrackOrderDiffers = nullptr;

  // One track block: head (the line start naming the property), the key
  // count, " {"; the interpolation and the global sequence; one line per key
  // (with tangent lines for Hermite and Bezier); the closing brace one tab
  // less indented than `indent`. A track index that names no track writes
  // nothing.
  void WriteTrack(int32_t track, std::string_view indent, std::string_view head) const;

  // A property that is either a constant ("\tstatic Name value,") or a track
  // whose index the value holds. `head` is the line start with the keyword,
  // e.g. "\tEmissionRate "; the track keys go one tab deeper.
  void WriteValueOrTrack(std::string_view head, float value, bool isStatic) const;

  // The same for colours: "static Color { r, g, b }," or a track whose index
  // the first component holds.
  void WriteColorOrTrack(std::string_view head, const Vec3& color, bool isStatic) const;

  void WriteNodeSections() const;
};

// Each kind's tracks in the order MDX files usually hold them: keywords as
// in the text, the first `InHeader` of them the ones a node header holds
// (MDX keeps those before the others whatever order the text gives).
struct UsualTrackOrder {
  std::span<const std::string_view> Keywords;
  std::size_t InHeader = 0;
};

// Writes one record's block so that its tracks stand in the order an MDX
// file holds them: the tracks at the block's own depth (`depth` tabs) come
// after the other entries, in the usual order or, for a record that keeps
// its file's order, in the order of their controller indices. Write the
// entries through Writer(), then Flush() where the tracks belong.
class TrackOrderKeeper {
 public:
  TrackOrderKeeper(const MdlWriter& writer, const TMdxExtras& extras, std::size_t depth,
                   UsualTrackOrder usual);
  const MdlWriter& Writer() const { return writer_; }
  void Flush();

 private:
  std::size_t Rank(const HeldTrack& track) const;
  bool InHeader(const HeldTrack& track) const;

  const MdlWriter& base_;
  MdlWriter writer_;
  UsualTrackOrder usual_;
  bool inIndexOrder_;
  std::vector<HeldTrack> held_;
};

// After reading MDL text: a record whose tracks (numbered in the order the
// text gave them) the writer would put in another order keeps the text's
// order, so that it survives a save in either format. `write` writes one
// record; its text is thrown away.
template <class Rec, class Write>
void KeepTextTrackOrder(const MdlWriter& writer, std::vector<Rec>& records, Write write) {
  bool differs = false;
  MdlWriter probe = writer;
  probe.TrackOrderDiffers = &differs;
  for (Rec& rec : records) {
    differs = false;
    rec.Mdx.TracksInIndexOrder = false;
    write(probe, rec);
    rec.Mdx.TracksInIndexOrder = differs;
  }
}

// KeepTextTrackOrder for the node kinds.
void KeepNodeTextTrackOrder(const MdlWriter& writer, Model& model);

// KeepTextTrackOrder for every record of `model` that has tracks.
void KeepTextTrackOrders(Model& model);

}  // namespace tarkel
