/*
 * Maps each MDX track tag to how its key values are laid out, and converts one track between file
 * bytes and a model controller. kTrackKinds gives every tag a component count and says whether
 * values are reversed colours or int32s. ReadTrack parses the block after a tag into a new
 * controller appended to the model and returns its index. WriteTrack writes the reverse, and
 * WriteTrackList writes a record's collected tracks, sorted by controller index when the record
 * asks for that.
 */
#include "formats/mdx/mdx_tracks.h"

#include <array>
#include <cstring>

namespace tarkel::mdx {

namespace {

constexpr TrackKind Scalar(const char (&tag)[5]) {
  return {Tag(tag), 1, false, false};
}
constexpr TrackKind Vector(const char (&tag)[5]) {
  return {Tag(tag), 3, false, false};
}
constexpr TrackKind Colour(const char (&tag)[5]) {
  return {Tag(tag), 3, true, false};
}
constexpr TrackKind Rotation(const char (&tag)[5]) {
  return {Tag(tag), 4, false, false};
}
// Integer tracks store one int32 per key in the file but are held as floats in the model.
constexpr TrackKind Whole(const char (&tag)[5]) {
  return {Tag(tag), 1, false, true};
}

// Every tag used in a TrackSlot table must appear here: ReadTracks and WriteTrackList use
// FindTrackKind's result without a null check.
constexpr std::array kTrackKinds{
    // layers, texture animations, geoset animations
    Scalar("KMTA"),
    Whole("KMTF"),
    Vector("KTAT"),
    Rotation("KTAR"),
    Vector("KTAS"),
    Scalar("KGAO"),
    Colour("KGAC"),
    // layers of version 900 and later
    Scalar("KMTE"),
    Colour("KFC3"),
    Scalar("KFCA"),
    Scalar("KFTC"),
    // every node
    Vector("KGTR"),
    Rotation("KGRT"),
    Vector("KGSC"),
    Scalar("KATV"),
    // lights
    Scalar("KLAS"),
    Scalar("KLAE"),
    Scalar("KLAI"),
    Scalar("KLAV"),
    Colour("KLAC"),
    Colour("KLBC"),
    Scalar("KLBI"),
    // particle emitters
    Scalar("KPEE"),
    Scalar("KPEG"),
    Scalar("KPLN"),
    Scalar("KPLT"),
    Scalar("KPEL"),
    Scalar("KPES"),
    Scalar("KPEV"),
    // particle emitters 2
    Scalar("KP2S"),
    Scalar("KP2R"),
    Scalar("KP2L"),
    Scalar("KP2G"),
    Scalar("KP2E"),
    Scalar("KP2V"),
    Scalar("KP2N"),
    Scalar("KP2W"),
    // popcorn emitters
    Scalar("KPPA"),
    Colour("KPPC"),
    Scalar("KPPE"),
    Scalar("KPPL"),
    Scalar("KPPS"),
    Scalar("KPPV"),
    // ribbon emitters
    Scalar("KRHA"),
    Scalar("KRHB"),
    Scalar("KRAL"),
    Colour("KRCO"),
    Whole("KRTX"),
    Scalar("KRVS"),
    // cameras
    Vector("KCTR"),
    Scalar("KCRL"),
    Vector("KTTR"),
};

// Copies C values of one key from the file's bytes into `out`, as floats and
// in model order.
void CopyValues(const char* from, const TrackKind& kind, float* out) {
  const int c = kind.Components;
  if (kind.Integer) {
    for (int i = 0; i < c; ++i) {
      int32_t value = 0;
      // memcpy reads from the unaligned file bytes without breaking aliasing rules.
      std::memcpy(&value, from + 4 * i, 4);
      out[i] = static_cast<float>(value);
    }
  } else if (kind.Colour) {
    // Colour components are reversed: file values v0, v1, v2 land in out[2], out[1], out[0].
    for (int i = 0; i < c; ++i) std::memcpy(out + c - 1 - i, from + 4 * i, 4);
  } else {
    std::memcpy(out, from, 4 * static_cast<std::size_t>(c));
  }
}

void WriteValues(ByteWriter& writer, const TrackKind& kind, std::span<const float> values) {
  for (int i = 0; i < kind.Components; ++i) {
    // The same reversal is applied on write, so colours round-trip unchanged.
    const float value = values[kind.Colour ? kind.Components - 1 - i : i];
    if (kind.Integer) {
      writer.I32(RoundedOr(value, 0));
    } else {
      writer.F32(value);
    }
  }
}

}  // namespace

const TrackKind* FindTrackKind(uint32_t tag) {
  for (const auto& kind : kTrackKinds) {
    if (kind.Tag == tag) return &kind;
  }
  return nullptr;
}

int32_t ReadTrack(ChunkInput& in, ByteReader& reader, const TrackKind& kind) {
  const uint32_t count = reader.U32();
  const uint32_t interpolation = reader.U32();
  const int32_t globalSeqId = reader.I32();
  if (!in.Check(reader)) return -1;
  // The code decides the size of every key, so a track with any other code
  // cannot be read, nor written in any form that reads back.
  if (interpolation > 3) {
    // After three 4-byte reads, Offset minus 8 points at the interpolation field: for a block
    // starting at 100, 112 - 8 = 104.
    in.Fail(FormatErrorKind::UnexpectedText, reader.Offset() - 8,
            "track " + TagText(kind.Tag) + " has interpolation code " +
                std::to_string(interpolation) + " (0 to 3 are known)");
    return -1;
  }
  // Stored one above the file's code (0 none ... 3 Bezier).
  TController track(static_cast<int32_t>(interpolation + 1), kind.Components, globalSeqId);
  const std::size_t valueSize = 4 * static_cast<std::size_t>(kind.Components);
  // A key is a 4-byte frame plus its values, tripled when there are tangents: a rotation with
  // tangents takes 4 + 16*3 = 52 bytes, a plain vector 4 + 12 = 16.
  const std::size_t keySize = 4 + valueSize * (track.HasTangents() ? 3 : 1);
  // Checking the count first guarantees that the Bytes call below stays within the reader.
  if (!in.CheckCount(reader, count, keySize, "keys of track " + TagText(kind.Tag))) return -1;
  // The keys are checked against the bytes left as a whole, then copied
  // column by column straight from the file's bytes.
  const char* key = reader.Bytes(count * keySize).data();
  track.ResizeKeys(count);
  const std::span<int32_t> frames = track.Frames();
  float* values = track.Values().data();
  float* inTans = track.InTans().data();
  float* outTans = track.OutTans().data();
  const auto c = static_cast<std::size_t>(kind.Components);
  const bool tangents = track.HasTangents();
  for (std::size_t k = 0; k < count; ++k, key += keySize) {
    std::memcpy(&frames[k], key, 4);
    CopyValues(key + 4, kind, values + k * c);
    if (tangents) {
      CopyValues(key + 4 + valueSize, kind, inTans + k * c);
      CopyValues(key + 4 + 2 * valueSize, kind, outTans + k * c);
    }
  }
  in.Target.Controllers.push_back(std::move(track));
  // The returned index is the controller's position in the model, which the record's slot fields
  // then hold.
  return static_cast<int32_t>(in.Target.Controllers.size() - 1);
}

void WriteTrack(ByteWriter& writer, const TrackKind& kind, const TController& track) {
  writer.U32(kind.Tag);
  writer.U32(static_cast<uint32_t>(track.KeyCount()));
  // Undoes ReadTrack's +1, turning the stored 1..4 back into file codes 0..3.
  writer.U32(static_cast<uint32_t>(track.InterpType()) - 1);
  writer.I32(track.GlobalSeqId);
  for (std::size_t k = 0; k < track.KeyCount(); ++k) {
    writer.I32(track.Frame(k));
    WriteValues(writer, kind, track.Value(k));
    if (track.HasTangents()) {
      WriteValues(writer, kind, track.InTan(k));
      WriteValues(writer, kind, track.OutTan(k));
    }
  }
}

void detail::WriteTrackList(ByteWriter& writer, const Model& model, TrackList tracks,
                            bool indexOrder) {
  // The list arrives in slot order. Sorting by controller index restores the file's order, and the
  // stable sort keeps listed order for equal indices.
  if (indexOrder) {
    std::stable_sort(tracks.begin(), tracks.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
  }
  for (const auto& [index, tag] : tracks) {
    WriteTrack(writer, *FindTrackKind(tag), model.Controllers[static_cast<std::size_t>(index)]);
  }
}

}  // namespace tarkel::mdx
