#pragma once

// The header every node record starts with: its own inclusive size, name,
// object id, parent, flags and the transform tracks.

#include <array>
#include <span>
#include <vector>

#include "formats/mdx/mdx_flags.h"
#include "formats/mdx/mdx_tracks.h"

namespace tarkel::mdx {

inline constexpr std::size_t kNodeNameWidth = 80;

template <class Rec>
constexpr std::array<TrackSlot<Rec>, 3> kTransformTracks{
    PlainTrack(Tag("KGTR"), &Rec::TranslationTrack),
    PlainTrack(Tag("KGRT"), &Rec::RotationTrack),
    PlainTrack(Tag("KGSC"), &Rec::ScalingTrack),
};

// The node header's flags and tracks for one kind of node.
template <class Rec>
struct NodeKind {
  FlagCodec<Rec> Flags;
  std::span<const TrackSlot<Rec>> Tracks = kTransformTracks<Rec>;
};

// Where a node header stands: as the whole record, whose tracks may stand
// past a size that leaves them out and whose bytes after its tracks are kept,
// or inside a record of its own, which must end with its tracks.
enum class HeaderPlace { kWholeRecord, kInsideRecord };

// Reads the header from `parent`, which it must not run past `limit`.
template <class Rec>
void ReadNodeHeader(ChunkInput& in, ByteReader& parent, std::size_t limit, HeaderPlace place,
                    const NodeKind<Rec>& kind, Rec& rec, std::vector<uint32_t>& order) {
  ByteReader reader = in.OpenRecord(parent, limit);
  rec.Name = ReadText(reader, kNodeNameWidth);
  rec.ObjectId = reader.I32();
  rec.Parent = reader.I32();
  ReadFlags(reader.U32(), rec, kind.Flags);
  if (!in.Check(reader)) return;
  const bool whole = place == HeaderPlace::kWholeRecord;
  ReadTracks(in, reader, whole ? &parent : nullptr, rec, kind.Tracks, order);
  if (!in.Ok()) return;
  if (whole) {
    KeepTail(reader, rec);
  } else if (!reader.AtEnd()) {
    in.Fail(FormatErrorKind::UnexpectedText, reader.Offset(),
            "the node header holds " + std::to_string(reader.Remaining()) +
                " bytes after its tracks that are no track");
  }
}

template <class Rec>
void WriteNodeHeader(ByteWriter& writer, const Model& model, const NodeKind<Rec>& kind,
                     HeaderPlace place, const Rec& rec) {
  SizeField size(writer, SizeField::kInclusive);
  WriteText(writer, rec.Name, kNodeNameWidth);
  writer.I32(rec.ObjectId);
  writer.I32(rec.Parent);
  writer.U32(FlagsToWrite(rec, kind.Flags));
  WriteTracks(writer, model, rec, kind.Tracks);
  if (place == HeaderPlace::kWholeRecord) writer.Raw(rec.Mdx.Tail);
}

// A record made of a node header and fields of its own, all inside the
// record's inclusive size: reads the header, then `readFields`, then the
// record's own tracks.
template <class Rec, class ReadFields>
void ReadNodeRecord(ChunkInput& in, const NodeKind<Rec>& kind,
                    std::span<const TrackSlot<Rec>> tracks, Rec& rec, ReadFields readFields) {
  ByteReader reader = in.OpenRecord(in.Reader, in.End);
  std::vector<uint32_t> order;
  ReadNodeHeader(in, reader, reader.Size(), HeaderPlace::kInsideRecord, kind, rec, order);
  if (!in.Ok()) return;
  readFields(reader);
  if (!in.Check(reader)) return;
  ReadTracks(in, reader, &in.Reader, rec, tracks, order);
  KeepTail(reader, rec);
  KeepTrackOrder(rec, order, kind.Tracks, tracks);
}

template <class Rec, class WriteFields>
void WriteNodeRecord(ByteWriter& writer, const Model& model, const NodeKind<Rec>& kind,
                     std::span<const TrackSlot<Rec>> tracks, const Rec& rec,
                     WriteFields writeFields) {
  SizeField size(writer, SizeField::kInclusive);
  WriteNodeHeader(writer, model, kind, HeaderPlace::kInsideRecord, rec);
  writeFields();
  WriteTracks(writer, model, rec, tracks);
  writer.Raw(rec.Mdx.Tail);
}

}  // namespace tarkel::mdx
