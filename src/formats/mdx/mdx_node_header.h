#pragma once

// The header every node record starts with: its own inclusive size, name,
// object id, parent, flags and the transform tracks. The header's fields are
// the record's TNode; a kind adds its type bits, flag bits of its own and, for
// bones, a track of its own that stands among the header's.

#include <array>
#include <span>
#include <vector>

#include "formats/mdx/mdx_flags.h"
#include "formats/mdx/mdx_tracks.h"

namespace tarkel::mdx {

inline constexpr std::size_t kNodeNameWidth = 80;

inline constexpr std::array kTransformTracks{
    PlainTrack(Tag("KGTR"), &TNode::TranslationTrack),
    PlainTrack(Tag("KGRT"), &TNode::RotationTrack),
    PlainTrack(Tag("KGSC"), &TNode::ScalingTrack),
};

// The inheritance and billboard bits shared by bones, helpers, lights and
// attachments.
inline constexpr FlagBit<TNode> kNodeBits[] = {
    {0x1, &TNode::DontInheritTranslation}, {0x2, &TNode::DontInheritScaling},
    {0x4, &TNode::DontInheritRotation},    {0x8, &TNode::Billboarded},
    {0x10, &TNode::BillboardedLockX},      {0x20, &TNode::BillboardedLockY},
    {0x40, &TNode::BillboardedLockZ},      {0x80, &TNode::CameraAnchored},
};
// The inheritance bits alone, which second-generation emitters have.
inline constexpr std::span<const FlagBit<TNode>> kInheritBits{kNodeBits, 3};

// A node's flags word: the bits of its header the kind knows, with the
// kind's type bits, and the kind's own bits. The kept bits of the word are
// the record's.
template <class Rec>
struct NodeFlags {
  FlagCodec<TNode> Header;
  FlagCodec<Rec> Own;

  uint32_t Compose(const Rec& rec) const { return Header.Compose(rec.Node) | Own.Compose(rec); }
  void Decode(uint32_t word, Rec& rec) const {
    Header.Decode(word, rec.Node);
    Own.Decode(word, rec);
  }
  bool Agrees(uint32_t word, const Rec& rec) const {
    return Header.Agrees(word, rec.Node) && Own.Agrees(word, rec);
  }
  uint32_t FieldMask() const { return Header.FieldMask() | Own.FieldMask(); }
};

// The node header's flags for one kind of node, and the kind's own tracks
// that stand among the header's (after the transforms, as usual).
template <class Rec>
struct NodeKind {
  NodeFlags<Rec> Flags;
  std::span<const TrackSlot<Rec>> Tracks;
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
  rec.Node.Name = ReadText(reader, kNodeNameWidth);
  rec.Node.ObjectId = reader.I32();
  rec.Node.Parent = reader.I32();
  ReadFlags(reader.U32(), rec, kind.Flags);
  if (!in.Check(reader)) return;
  const bool whole = place == HeaderPlace::kWholeRecord;
  ReadTracks<TNode, Rec>(in, reader, whole ? &parent : nullptr, rec.Node, kTransformTracks, rec,
                         kind.Tracks, order);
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
  WriteText(writer, rec.Node.Name, kNodeNameWidth);
  writer.I32(rec.Node.ObjectId);
  writer.I32(rec.Node.Parent);
  writer.U32(FlagsToWrite(rec, kind.Flags));
  WriteTracks<TNode, Rec>(writer, model, rec.Node, kTransformTracks, rec, kind.Tracks);
  if (place == HeaderPlace::kWholeRecord) writer.Raw(rec.Mdx.Tail);
}

// A record that is a node header alone, whatever follows it standing
// outside its size: bones, helpers, event objects and collision shapes.
template <class Rec>
void ReadWholeNodeHeader(ChunkInput& in, const NodeKind<Rec>& kind, Rec& rec) {
  std::vector<uint32_t> order;
  ReadNodeHeader(in, in.Reader, in.End, HeaderPlace::kWholeRecord, kind, rec, order);
  KeepTrackOrder(rec, order, kTransformTracks, kind.Tracks);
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
  KeepTrackOrder(rec, order, kTransformTracks, kind.Tracks, tracks);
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
