#include "formats/mdx/mdx_tracks.h"

#include <array>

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
constexpr TrackKind Whole(const char (&tag)[5]) {
  return {Tag(tag), 1, false, true};
}

constexpr std::array kTrackKinds{
    // layers, texture animations, geoset animations
    Scalar("KMTA"),
    Whole("KMTF"),
    Vector("KTAT"),
    Rotation("KTAR"),
    Vector("KTAS"),
    Scalar("KGAO"),
    Colour("KGAC"),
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

bool HasTangents(int32_t interpType) {
  return interpType == kHermite || interpType == kBezier;
}

void ReadValues(ByteReader& reader, const TrackKind& kind, std::array<float, 4>& values) {
  for (int i = 0; i < kind.Components; ++i) {
    const float value = kind.Integer ? static_cast<float>(reader.I32()) : reader.F32();
    values[kind.Colour ? kind.Components - 1 - i : i] = value;
  }
}

void WriteValues(ByteWriter& writer, const TrackKind& kind, const std::array<float, 4>& values) {
  for (int i = 0; i < kind.Components; ++i) {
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
    in.Fail(FormatErrorKind::UnexpectedText, reader.Offset() - 8,
            "track " + TagText(kind.Tag) + " has interpolation code " +
                std::to_string(interpolation) + " (0 to 3 are known)");
    return -1;
  }
  TController track;
  // Stored one above the file's code (0 none ... 3 Bezier).
  track.InterpType = static_cast<int32_t>(interpolation + 1);
  track.GlobalSeqId = globalSeqId;
  track.ComponentCount = kind.Components;
  const bool tangents = HasTangents(track.InterpType);
  const uint64_t keySize = 4 + 4 * uint64_t(kind.Components) * (tangents ? 3 : 1);
  if (!in.CheckCount(reader, count, keySize, "keys of track " + TagText(kind.Tag))) return -1;
  track.Keys.resize(count);
  for (auto& key : track.Keys) {
    key.Frame = reader.I32();
    ReadValues(reader, kind, key.Value);
    if (tangents) {
      ReadValues(reader, kind, key.InTan);
      ReadValues(reader, kind, key.OutTan);
    }
  }
  if (!in.Check(reader)) return -1;
  in.Target.Controllers.push_back(std::move(track));
  return static_cast<int32_t>(in.Target.Controllers.size() - 1);
}

void WriteTrack(ByteWriter& writer, const TrackKind& kind, const TController& track) {
  writer.U32(kind.Tag);
  writer.U32(static_cast<uint32_t>(track.Keys.size()));
  writer.U32(static_cast<uint32_t>(track.InterpType) - 1);
  writer.I32(track.GlobalSeqId);
  const bool tangents = HasTangents(track.InterpType);
  for (const auto& key : track.Keys) {
    writer.I32(key.Frame);
    WriteValues(writer, kind, key.Value);
    if (tangents) {
      WriteValues(writer, kind, key.InTan);
      WriteValues(writer, kind, key.OutTan);
    }
  }
}

}  // namespace tarkel::mdx
