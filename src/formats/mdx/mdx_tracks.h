#pragma once

// Animation tracks of MDX records, driven by one table per record kind. A
// table lists the record's tracks in their usual order and says where each
// one lands: a plain track field, a track beside a constant kept in its own
// field (layers, geoset animations), or a value-or-track property whose float
// holds the track index while animated (lights, emitters). Reading recognises
// a record's tracks in any order; writing puts them back in the order they
// were read, or the usual order.

#include <algorithm>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "formats/mdx/mdx_io.h"

namespace tarkel::mdx {

// How the values of a track are stored.
struct TrackKind {
  uint32_t Tag = 0;
  int Components = 1;    // 1, 3 or 4 values per key
  bool Colour = false;   // values and tangents stored in reverse order
  bool Integer = false;  // int32 values (texture-ID and texture-slot tracks)
};

// nullptr for a tag that names no track.
const TrackKind* FindTrackKind(uint32_t tag);

// Reads the block that follows a track tag into a new controller of the
// model and returns its index, or -1 with the problem recorded.
int32_t ReadTrack(ChunkInput& in, ByteReader& reader, const TrackKind& kind);
void WriteTrack(ByteWriter& writer, const TrackKind& kind, const TController& track);

template <class Rec>
struct TrackSlot {
  uint32_t Tag = 0;
  int32_t Rec::*Track = nullptr;    // the field holding the track index
  bool Rec::*Static = nullptr;      // the property's static flag
  float Rec::*Float = nullptr;      // the property's value (see the kinds below)
  Vec3 Rec::*Colour = nullptr;      // the same for a colour (index in the first float)
  int32_t Rec::*Integer = nullptr;  // the same for an integer
  float Default = 0;                // the static value the writer puts beside the track
};

// A track field and nothing else.
template <class Rec>
constexpr TrackSlot<Rec> PlainTrack(uint32_t tag, int32_t Rec::*track) {
  TrackSlot<Rec> slot;
  slot.Tag = tag;
  slot.Track = track;
  return slot;
}

// A track field, a static flag and a constant kept in a field of its own.
template <class Rec, class Held>
constexpr TrackSlot<Rec> TrackBeside(uint32_t tag, int32_t Rec::*track, bool Rec::*isStatic,
                                     Held Rec::*constant, float fallback) {
  TrackSlot<Rec> slot;
  slot.Tag = tag;
  slot.Track = track;
  slot.Static = isStatic;
  if constexpr (std::is_same_v<Held, float>) slot.Float = constant;
  if constexpr (std::is_same_v<Held, Vec3>) slot.Colour = constant;
  if constexpr (std::is_same_v<Held, int32_t>) slot.Integer = constant;
  slot.Default = fallback;
  return slot;
}

// A value-or-track property: while animated its value holds the track index.
template <class Rec, class Held>
constexpr TrackSlot<Rec> ValueOrTrack(uint32_t tag, Held Rec::*value, bool Rec::*isStatic,
                                      float fallback) {
  TrackSlot<Rec> slot = TrackBeside<Rec, Held>(tag, nullptr, isStatic, value, fallback);
  return slot;
}

// The controller index of the property while it is animated, else -1.
template <class Rec>
int32_t AnimatedIndex(const Rec& rec, const TrackSlot<Rec>& slot) {
  if (slot.Static && rec.*slot.Static) return -1;
  if (slot.Track) return rec.*slot.Track;
  if (slot.Float) return RoundedOr(rec.*slot.Float, -1);
  if (slot.Colour) return RoundedOr((rec.*slot.Colour).x, -1);
  return rec.*slot.Integer;
}

namespace detail {

inline const TMdxStaticValue* FindStatic(const TMdxExtras& extras, uint32_t tag) {
  for (const auto& kept : extras.StaticValues) {
    if (kept.Tag == tag) return &kept;
  }
  return nullptr;
}

// Keeps, in `extras`, the static value the file stored beside a track,
// unless it is the one the writer would put there anyway.
template <class Rec>
void KeepStatic(const Rec& rec, TMdxExtras& extras, const TrackSlot<Rec>& slot) {
  TMdxStaticValue kept{slot.Tag, {}};
  bool usual = true;
  if (slot.Float) {
    const float value = rec.*slot.Float;
    usual = FloatBits(value) == FloatBits(slot.Default);
    kept.Bits[0] = FloatBits(value);
  } else if (slot.Colour) {
    const Vec3 value = rec.*slot.Colour;
    const Vec3 fallback{slot.Default, slot.Default, slot.Default};
    usual = FloatBits(value.x) == FloatBits(fallback.x) &&
            FloatBits(value.y) == FloatBits(fallback.y) &&
            FloatBits(value.z) == FloatBits(fallback.z);
    kept.Bits = {FloatBits(value.z), FloatBits(value.y), FloatBits(value.x)};
  } else if (slot.Integer) {
    const int32_t value = rec.*slot.Integer;
    usual = value == static_cast<int32_t>(slot.Default);
    kept.Bits[0] = static_cast<uint32_t>(value);
  }
  if (!usual) extras.StaticValues.push_back(kept);
}

template <class Rec>
void Attach(Rec& rec, TMdxExtras& extras, const TrackSlot<Rec>& slot, int32_t index) {
  if (slot.Static) KeepStatic(rec, extras, slot);
  if (slot.Track) {
    rec.*slot.Track = index;
  } else if (slot.Float) {
    rec.*slot.Float = static_cast<float>(index);
  } else if (slot.Colour) {
    (rec.*slot.Colour).x = static_cast<float>(index);
  } else if (slot.Integer) {
    rec.*slot.Integer = index;
  }
  if (slot.Static) rec.*slot.Static = false;
}

// The place, counted through `tables` one after the other, of the first
// slot for `tag` whose bit in `seen` is clear; -1 if there is none.
template <class... Tables>
int FreeSlot(uint32_t tag, uint64_t seen, const Tables&... tables) {
  int place = 0;
  int found = -1;
  const auto look = [&](const auto& table) {
    for (const auto& slot : table) {
      if (found < 0 && slot.Tag == tag && !(seen >> place & 1)) found = place;
      ++place;
    }
  };
  (look(tables), ...);
  return found;
}

using TrackList = std::vector<std::pair<int32_t, uint32_t>>;  // controller index, tag

// Adds the animated properties of `slots` whose index names a controller.
template <class Rec>
void ListTracks(TrackList& tracks, const Model& model, const Rec& rec,
                std::span<const TrackSlot<Rec>> slots) {
  for (const TrackSlot<Rec>& slot : slots) {
    const int32_t index = AnimatedIndex(rec, slot);
    if (index >= 0 && static_cast<std::size_t>(index) < model.Controllers.size()) {
      tracks.emplace_back(index, slot.Tag);
    }
  }
}

void WriteTrackList(ByteWriter& writer, const Model& model, TrackList tracks, bool indexOrder);

}  // namespace detail

// Reads the tracks standing at `reader`, in any order, each at most once,
// into `head` (a node's header, whose slots come first) and `rec`. When
// `reader` is used up and `parent` is given, tracks of this record that
// stand right after it in `parent` are read too: some files give a record a
// size that leaves out its last track. `order` receives the tags as read.
template <class Head, class Rec>
void ReadTracks(ChunkInput& in, ByteReader& reader, ByteReader* parent, Head& head,
                std::span<const TrackSlot<Head>> headSlots, Rec& rec,
                std::span<const TrackSlot<Rec>> slots, std::vector<uint32_t>& order) {
  uint64_t seen = 0;
  ByteReader* source = &reader;
  while (in.Ok()) {
    if (source == &reader && reader.AtEnd() && parent) source = parent;
    uint32_t tag = 0;
    if (!source->PeekAt(source->Position(), tag)) return;
    if (tag == Tag("SKTA")) tag = Tag("KTAS");  // the spelling an old writer used
    const int place = detail::FreeSlot(tag, seen, headSlots, slots);
    if (place < 0) return;
    source->Skip(4);
    const int32_t index = ReadTrack(in, *source, *FindTrackKind(tag));
    if (index < 0) return;
    seen |= uint64_t{1} << place;
    order.push_back(tag);
    const auto i = static_cast<std::size_t>(place);
    if (i < headSlots.size()) {
      detail::Attach(head, rec.Mdx, headSlots[i], index);
    } else {
      detail::Attach(rec, rec.Mdx, slots[i - headSlots.size()], index);
    }
  }
}

template <class Rec>
void ReadTracks(ChunkInput& in, ByteReader& reader, ByteReader* parent, Rec& rec,
                std::span<const TrackSlot<Rec>> slots, std::vector<uint32_t>& order) {
  ReadTracks<Rec, Rec>(in, reader, parent, rec, {}, rec, slots, order);
}

// Keeps what a record holds after its last track, for the writer to put
// back after the tracks.
template <class Rec>
void KeepTail(ByteReader& reader, Rec& rec) {
  rec.Mdx.Tail.assign(reader.Bytes(reader.Remaining()));
}

// Notes whether the tracks were read (and so numbered) in an order other
// than the usual one (the order of `tables`, one after the other).
template <class Rec, class... Tables>
void KeepTrackOrder(Rec& rec, const std::vector<uint32_t>& order, const Tables&... tables) {
  rec.Mdx.TracksInIndexOrder = false;
  for (std::size_t i = 1; i < order.size(); ++i) {
    if (detail::FreeSlot(order[i - 1], 0, tables...) > detail::FreeSlot(order[i], 0, tables...)) {
      rec.Mdx.TracksInIndexOrder = true;
    }
  }
}

// Writes the animated properties of `headSlots` on `head` (a node's header)
// and of `slots` on `rec` as tracks, in the usual order or, when the record
// keeps its file's order, in the order of their controller indices. A track
// index outside the model's controllers writes nothing.
template <class Head, class Rec>
void WriteTracks(ByteWriter& writer, const Model& model, const Head& head,
                 std::span<const TrackSlot<Head>> headSlots, const Rec& rec,
                 std::span<const TrackSlot<Rec>> slots) {
  detail::TrackList tracks;
  detail::ListTracks(tracks, model, head, headSlots);
  detail::ListTracks(tracks, model, rec, slots);
  detail::WriteTrackList(writer, model, std::move(tracks), rec.Mdx.TracksInIndexOrder);
}

template <class Rec>
void WriteTracks(ByteWriter& writer, const Model& model, const Rec& rec,
                 std::span<const TrackSlot<Rec>> slots) {
  WriteTracks<Rec, Rec>(writer, model, rec, {}, rec, slots);
}

// The static value beside a property: `whenStatic` while it is static,
// otherwise the value the file held beside its track, or the slot's default.
template <class Rec>
void WriteStatic(ByteWriter& writer, const Rec& rec, const TrackSlot<Rec>& slot, float whenStatic) {
  if (AnimatedIndex(rec, slot) < 0) return writer.F32(whenStatic);
  const TMdxStaticValue* kept = detail::FindStatic(rec.Mdx, slot.Tag);
  writer.U32(kept ? kept->Bits[0] : FloatBits(slot.Default));
}

template <class Rec>
void WriteStatic(ByteWriter& writer, const Rec& rec, const TrackSlot<Rec>& slot,
                 int32_t whenStatic) {
  if (AnimatedIndex(rec, slot) < 0) return writer.I32(whenStatic);
  const TMdxStaticValue* kept = detail::FindStatic(rec.Mdx, slot.Tag);
  writer.U32(kept ? kept->Bits[0] : static_cast<uint32_t>(static_cast<int32_t>(slot.Default)));
}

template <class Rec>
void WriteStaticColour(ByteWriter& writer, const Rec& rec, const TrackSlot<Rec>& slot,
                       const Vec3& whenStatic) {
  if (AnimatedIndex(rec, slot) < 0) return WriteColour(writer, whenStatic);
  const TMdxStaticValue* kept = detail::FindStatic(rec.Mdx, slot.Tag);
  for (int i = 0; i < 3; ++i) writer.U32(kept ? kept->Bits[i] : FloatBits(slot.Default));
}

}  // namespace tarkel::mdx
