// Particle emitters of both generations and ribbon emitters.

#include "formats/mdx/mdx_chunks.h"
#include "formats/mdx/mdx_node_header.h"
#include "model/emitter_game_values.h"

namespace tarkel::mdx {

namespace {

// Fixed width of the path field in first-generation emitter records: ReadText always consumes this
// many bytes and WriteText pads or cuts the path to it, so the fields after it stay at fixed
// offsets.
constexpr std::size_t kPathWidth = 256;

// 0x8000 sets "emits models", 0x10000 clears it again.
constexpr FlagBit<TParticleEmitter> kEmitterBits[] = {
    {0x8000, &TParticleEmitter::EmitterUsesMDL, true},
    {0x10000, &TParticleEmitter::EmitterUsesMDL, false},
};
// One codec adds the type bit 0x1000 and the other maps kEmitterBits. Because later entries win, a
// word with both 0x8000 and 0x10000 decodes as false. A false field composes as 0x10000, so a word
// read with neither bit keeps that difference in FlagBits and is written back without it.
constexpr NodeKind<TParticleEmitter> kEmitter{{{0x1000, {}}, {0, kEmitterBits}}, {}};
// Each ValueOrTrack ties a track tag to a field and its companion ...Static member. The writer
// picks entries by position, tracks[0] to tracks[5], so reordering this array changes which static
// value is written where.
constexpr std::array kEmitterTracks{
    ValueOrTrack(Tag("KPEE"), &TParticleEmitter::EmissionRate,
                 &TParticleEmitter::EmissionRateStatic, 0.0f),
    ValueOrTrack(Tag("KPEG"), &TParticleEmitter::Gravity, &TParticleEmitter::GravityStatic, 0.0f),
    ValueOrTrack(Tag("KPLN"), &TParticleEmitter::Longitude, &TParticleEmitter::LongitudeStatic,
                 0.0f),
    ValueOrTrack(Tag("KPLT"), &TParticleEmitter::Latitude, &TParticleEmitter::LatitudeStatic, 0.0f),
    ValueOrTrack(Tag("KPEL"), &TParticleEmitter::LifeSpan, &TParticleEmitter::LifeSpanStatic, 0.0f),
    ValueOrTrack(Tag("KPES"), &TParticleEmitter::InitVelocity,
                 &TParticleEmitter::InitVelocityStatic, 0.0f),
    PlainTrack(Tag("KPEV"), &TParticleEmitter::VisibilityTrack),
};

// Six boolean fields, one bit each and all with WhenSet true: a set bit reads as true, and
// composing sets the bit exactly when the field is true.
constexpr FlagBit<TParticleEmitter2> kEmitter2Bits[] = {
    {0x8000, &TParticleEmitter2::Unshaded},     {0x10000, &TParticleEmitter2::SortPrimsFarZ},
    {0x20000, &TParticleEmitter2::LineEmitter}, {0x40000, &TParticleEmitter2::Unfogged},
    {0x80000, &TParticleEmitter2::ModelSpace},  {0x100000, &TParticleEmitter2::XYQuad},
};
// Type bit 0x1000 together with kInheritBits in one codec, and the six field bits in the other.
constexpr NodeKind<TParticleEmitter2> kEmitter2{{{0x1000, kInheritBits}, {0, kEmitter2Bits}}, {}};
// WriteParticleEmitters2 uses tracks[0] to tracks[4], skips the visibility entry at 5, and uses 6
// and 7 for Length and Width. LifeSpan, TailLength and Time have no entry and are written as plain
// floats.
constexpr std::array kEmitter2Tracks{
    ValueOrTrack(Tag("KP2S"), &TParticleEmitter2::Speed, &TParticleEmitter2::SpeedStatic, 0.0f),
    ValueOrTrack(Tag("KP2R"), &TParticleEmitter2::Variation, &TParticleEmitter2::VariationStatic,
                 0.0f),
    ValueOrTrack(Tag("KP2L"), &TParticleEmitter2::Latitude, &TParticleEmitter2::LatitudeStatic,
                 0.0f),
    ValueOrTrack(Tag("KP2G"), &TParticleEmitter2::Gravity, &TParticleEmitter2::GravityStatic, 0.0f),
    ValueOrTrack(Tag("KP2E"), &TParticleEmitter2::EmissionRate,
                 &TParticleEmitter2::EmissionRateStatic, 0.0f),
    PlainTrack(Tag("KP2V"), &TParticleEmitter2::VisibilityTrack),
    ValueOrTrack(Tag("KP2N"), &TParticleEmitter2::Length, &TParticleEmitter2::LengthStatic, 0.0f),
    ValueOrTrack(Tag("KP2W"), &TParticleEmitter2::Width, &TParticleEmitter2::WidthStatic, 0.0f),
};

// Filter modes of second-generation emitters: file code and model code.
constexpr int32_t kEmitterFilters[][2] = {
    {0, kEmitterBlend},      {1, kEmitterAdditive}, {2, kEmitterModulate},
    {3, kEmitterModulate2x}, {4, kEmitterAlphaKey},
};
// Linear search of the five pairs. An unknown file code falls back to kEmitterBlend, so a code of
// 7 reads as blend and FilterToFile later writes it as 0.
int32_t FilterFromFile(int32_t code) {
  for (const auto& pair : kEmitterFilters) {
    if (pair[0] == code) return pair[1];
  }
  return kEmitterBlend;
}
// Reverse lookup in the same table; a model code found in no pair is written as file code 0.
int32_t FilterToFile(int32_t mode) {
  for (const auto& pair : kEmitterFilters) {
    if (pair[1] == mode) return pair[0];
  }
  return 0;
}

// Popcorn text fields are 260 bytes wide, not the 256 of first-generation emitters.
constexpr std::size_t kPopcornPathWidth = 260;
// Bit 0x20000 is mapped to no field, so when the file sets it, ReadFlags keeps it in FlagBits (it
// is absent from the composed word) and FlagsToWrite puts it back.
constexpr FlagBit<TPopcornEmitter> kPopcornBits[] = {
    {0x8000, &TPopcornEmitter::Unshaded},
    {0x10000, &TPopcornEmitter::SortPrimsFarZ},
    {0x40000, &TPopcornEmitter::Unfogged},
};
// No type bit is known for popcorn emitters; whatever the file sets is kept.
constexpr NodeKind<TPopcornEmitter> kPopcorn{{{0, kNodeBits}, {0, kPopcornBits}}, {}};
// Entries follow tag order, not record order: the writer reaches LifeSpan, EmissionRate, Speed,
// Color and Alpha through indices 3, 2, 4, 1 and 0. Alpha and Color carry 1.0f where the others
// carry 0.0f.
constexpr std::array kPopcornTracks{
    ValueOrTrack(Tag("KPPA"), &TPopcornEmitter::Alpha, &TPopcornEmitter::AlphaStatic, 1.0f),
    ValueOrTrack(Tag("KPPC"), &TPopcornEmitter::Color, &TPopcornEmitter::ColorStatic, 1.0f),
    ValueOrTrack(Tag("KPPE"), &TPopcornEmitter::EmissionRate, &TPopcornEmitter::EmissionRateStatic,
                 0.0f),
    ValueOrTrack(Tag("KPPL"), &TPopcornEmitter::LifeSpan, &TPopcornEmitter::LifeSpanStatic, 0.0f),
    ValueOrTrack(Tag("KPPS"), &TPopcornEmitter::Speed, &TPopcornEmitter::SpeedStatic, 0.0f),
    PlainTrack(Tag("KPPV"), &TPopcornEmitter::VisibilityTrack),
};

// Ribbons add type bit 0x4000 and map no flag bits to fields of their own.
constexpr NodeKind<TRibbonEmitter> kRibbon{{{0x4000, {}}, {}}, {}};
// WriteRibbonEmitters uses indices 0 to 4 for HeightAbove, HeightBelow, Alpha, Color and
// TextureSlot. LifeSpan, EmissionRate and Gravity have no entry.
constexpr std::array kRibbonTracks{
    ValueOrTrack(Tag("KRHA"), &TRibbonEmitter::HeightAbove, &TRibbonEmitter::HeightAboveStatic,
                 0.0f),
    ValueOrTrack(Tag("KRHB"), &TRibbonEmitter::HeightBelow, &TRibbonEmitter::HeightBelowStatic,
                 0.0f),
    ValueOrTrack(Tag("KRAL"), &TRibbonEmitter::Alpha, &TRibbonEmitter::AlphaStatic, 1.0f),
    ValueOrTrack(Tag("KRCO"), &TRibbonEmitter::Color, &TRibbonEmitter::ColorStatic, 1.0f),
    ValueOrTrack(Tag("KRTX"), &TRibbonEmitter::TextureSlot, &TRibbonEmitter::TextureSlotStatic,
                 0.0f),
    PlainTrack(Tag("KRVS"), &TRibbonEmitter::VisibilityTrack),
};

// Reads N int32 values in order; N comes from the array type, so one helper serves any length.
template <std::size_t N>
void ReadTriple(ByteReader& reader, std::array<int32_t, N>& values) {
  for (auto& value : values) value = reader.I32();
}
template <std::size_t N>
void WriteTriple(ByteWriter& writer, const std::array<int32_t, N>& values) {
  for (const int32_t value : values) writer.I32(value);
}

}  // namespace

// ReadNodeRecord is given kEmitter and kEmitterTracks and calls the lambda with a reader for the
// emitter's own fixed fields. Their order is the file layout and must match WriteParticleEmitters.
void ReadParticleEmitters(ChunkInput& in) {
  ReadEach(in, in.Target.ParticleEmitters, [&](TParticleEmitter& emitter) {
    ReadNodeRecord<TParticleEmitter>(in, kEmitter, kEmitterTracks, emitter,
                                     [&](ByteReader& reader) {
                                       emitter.EmissionRate = reader.F32();
                                       emitter.Gravity = reader.F32();
                                       emitter.Longitude = reader.F32();
                                       emitter.Latitude = reader.F32();
                                       emitter.Path = ReadText(reader, kPathWidth);
                                       // These four bytes after the path are not kept in the
                                       // model; the writer puts a zero word in their place.
                                       reader.Skip(4);
                                       emitter.LifeSpan = reader.F32();
                                       emitter.InitVelocity = reader.F32();
                                     });
  });
}

// Writes all emitters inside one PREM chunk. The body lambda mirrors the read order field by
// field, so a change to one side needs the same change on the other.
void WriteParticleEmitters(ByteWriter& writer, const Model& model) {
  ChunkScope chunk(writer, Tag("PREM"));
  for (const auto& emitter : model.ParticleEmitters) {
    WriteNodeRecord<TParticleEmitter>(writer, model, kEmitter, kEmitterTracks, emitter, [&] {
      const auto& tracks = kEmitterTracks;
      // Static values come from the copy that WithGameValues returns, while the path is taken from
      // the emitter itself.
      const TParticleEmitter game = WithGameValues(emitter);
      WriteStatic(writer, emitter, tracks[0], game.EmissionRate);
      WriteStatic(writer, emitter, tracks[1], game.Gravity);
      WriteStatic(writer, emitter, tracks[2], game.Longitude);
      WriteStatic(writer, emitter, tracks[3], game.Latitude);
      WriteText(writer, emitter.Path, kPathWidth);
      writer.U32(0);
      WriteStatic(writer, emitter, tracks[4], game.LifeSpan);
      WriteStatic(writer, emitter, tracks[5], game.InitVelocity);
    });
  }
}

// Same pattern as ReadParticleEmitters, with a longer fixed layout. A bad HeadOrTail value records
// a problem, but reading of the record goes on.
void ReadParticleEmitters2(ChunkInput& in) {
  ReadEach(in, in.Target.ParticleEmitters2, [&](TParticleEmitter2& emitter) {
    ReadNodeRecord<TParticleEmitter2>(
        in, kEmitter2, kEmitter2Tracks, emitter, [&](ByteReader& reader) {
          emitter.Speed = reader.F32();
          emitter.Variation = reader.F32();
          emitter.Latitude = reader.F32();
          emitter.Gravity = reader.F32();
          emitter.LifeSpan = reader.F32();
          emitter.EmissionRate = reader.F32();
          emitter.Length = reader.F32();
          emitter.Width = reader.F32();
          emitter.FilterMode = FilterFromFile(reader.I32());
          emitter.Rows = reader.I32();
          emitter.Columns = reader.I32();
          emitter.HeadOrTail = reader.I32();
          // MDL has a word for each of the three
          // and none for any other value, which
          // could not be saved and read back.
          if (emitter.HeadOrTail < 0 || emitter.HeadOrTail > 2) {
            // Offset() - 4 points back at the start of the int32 just read. Fail keeps only the
            // first problem, and the lambda goes on reading the rest of the record.
            in.Fail(FormatErrorKind::UnexpectedText, reader.Offset() - 4,
                    "particle emitter has head-or-tail value " +
                        std::to_string(emitter.HeadOrTail) + " (0 head, 1 tail, 2 both are known)");
          }
          emitter.TailLength = reader.F32();
          emitter.Time = reader.F32();
          // Each colour goes through ReadColour, which reverses the stored component order.
          for (auto& colour : emitter.SegmentColor) colour = ReadColour(reader);
          // Alphas are one byte each. The writer casts them back to uint8_t, so a model value of
          // 300 is written as 44.
          for (auto& alpha : emitter.SegmentAlpha) alpha = reader.U8();
          for (auto& scaling : emitter.ParticleScaling) scaling = reader.F32();
          ReadTriple(reader, emitter.LifeSpanUVAnim);
          ReadTriple(reader, emitter.DecayUVAnim);
          ReadTriple(reader, emitter.TailUVAnim);
          ReadTriple(reader, emitter.TailDecayUVAnim);
          emitter.TextureID = reader.I32();
          // Only exactly 1 reads as true: a stored 2 becomes false and is written back as 0.
          emitter.Squirt = reader.I32() == 1;
          emitter.PriorityPlane = reader.I32();
          emitter.ReplaceableId = reader.I32();
        });
  });
}

// Writes the PRE2 chunk in the layout that ReadParticleEmitters2 reads.
void WriteParticleEmitters2(ByteWriter& writer, const Model& model) {
  ChunkScope chunk(writer, Tag("PRE2"));
  for (const auto& emitter : model.ParticleEmitters2) {
    WriteNodeRecord<TParticleEmitter2>(writer, model, kEmitter2, kEmitter2Tracks, emitter, [&] {
      const auto& tracks = kEmitter2Tracks;
      const TParticleEmitter2 game = WithGameValues(emitter);
      WriteStatic(writer, emitter, tracks[0], game.Speed);
      WriteStatic(writer, emitter, tracks[1], game.Variation);
      WriteStatic(writer, emitter, tracks[2], game.Latitude);
      WriteStatic(writer, emitter, tracks[3], game.Gravity);
      // LifeSpan has no track entry, so the value from the WithGameValues copy is written as a
      // plain float.
      writer.F32(game.LifeSpan);
      WriteStatic(writer, emitter, tracks[4], game.EmissionRate);
      // Length and Width are taken from the emitter itself, not from the game copy. Index 5, the
      // visibility track, has no static value in the body.
      WriteStatic(writer, emitter, tracks[6], emitter.Length);
      WriteStatic(writer, emitter, tracks[7], emitter.Width);
      writer.I32(FilterToFile(emitter.FilterMode));
      writer.I32(emitter.Rows);
      writer.I32(emitter.Columns);
      // Written unchecked; a value outside 0 to 2 gives a file that ReadParticleEmitters2 reports
      // as a problem.
      writer.I32(emitter.HeadOrTail);
      writer.F32(game.TailLength);
      writer.F32(game.Time);
      for (const auto& colour : emitter.SegmentColor) WriteColour(writer, colour);
      for (const int32_t alpha : emitter.SegmentAlpha) writer.U8(static_cast<uint8_t>(alpha));
      for (const float scaling : emitter.ParticleScaling) writer.F32(scaling);
      WriteTriple(writer, emitter.LifeSpanUVAnim);
      WriteTriple(writer, emitter.DecayUVAnim);
      WriteTriple(writer, emitter.TailUVAnim);
      WriteTriple(writer, emitter.TailDecayUVAnim);
      writer.I32(emitter.TextureID);
      writer.I32(emitter.Squirt ? 1 : 0);
      writer.I32(emitter.PriorityPlane);
      writer.I32(emitter.ReplaceableId);
    });
  }
}

// Popcorn bodies end with two fixed 260-byte text fields. Passing PathTail and GuideTail keeps any
// bytes after each terminator so the writer can restore them.
void ReadPopcornEmitters(ChunkInput& in) {
  ReadEach(in, in.Target.PopcornEmitters, [&](TPopcornEmitter& emitter) {
    ReadNodeRecord<TPopcornEmitter>(in, kPopcorn, kPopcornTracks, emitter, [&](ByteReader& reader) {
      emitter.LifeSpan = reader.F32();
      emitter.EmissionRate = reader.F32();
      emitter.Speed = reader.F32();
      emitter.Color = ReadColour(reader);
      emitter.Alpha = reader.F32();
      emitter.ReplaceableId = reader.I32();
      emitter.Path = ReadText(reader, kPopcornPathWidth, &emitter.PathTail);
      emitter.AnimVisibilityGuide = ReadText(reader, kPopcornPathWidth, &emitter.GuideTail);
    });
  });
}

// Writes the CORN chunk without WithGameValues. Each static value is paired with its track by
// index, because kPopcornTracks lists them in a different order than the record.
void WritePopcornEmitters(ByteWriter& writer, const Model& model) {
  ChunkScope chunk(writer, Tag("CORN"));
  for (const auto& emitter : model.PopcornEmitters) {
    WriteNodeRecord<TPopcornEmitter>(writer, model, kPopcorn, kPopcornTracks, emitter, [&] {
      const auto& tracks = kPopcornTracks;
      WriteStatic(writer, emitter, tracks[3], emitter.LifeSpan);
      WriteStatic(writer, emitter, tracks[2], emitter.EmissionRate);
      WriteStatic(writer, emitter, tracks[4], emitter.Speed);
      WriteStaticColour(writer, emitter, tracks[1], emitter.Color);
      WriteStatic(writer, emitter, tracks[0], emitter.Alpha);
      writer.I32(emitter.ReplaceableId);
      WriteText(writer, emitter.Path, kPopcornPathWidth, emitter.PathTail);
      WriteText(writer, emitter.AnimVisibilityGuide, kPopcornPathWidth, emitter.GuideTail);
    });
  }
}

// TextureSlot and EmissionRate are stored as int32 in the ribbon body, unlike the float values
// around them.
void ReadRibbonEmitters(ChunkInput& in) {
  ReadEach(in, in.Target.RibbonEmitters, [&](TRibbonEmitter& ribbon) {
    ReadNodeRecord<TRibbonEmitter>(in, kRibbon, kRibbonTracks, ribbon, [&](ByteReader& reader) {
      ribbon.HeightAbove = reader.F32();
      ribbon.HeightBelow = reader.F32();
      ribbon.Alpha = reader.F32();
      ribbon.Color = ReadColour(reader);
      ribbon.LifeSpan = reader.F32();
      ribbon.TextureSlot = reader.I32();
      ribbon.EmissionRate = reader.I32();
      ribbon.Rows = reader.I32();
      ribbon.Columns = reader.I32();
      ribbon.MaterialID = reader.I32();
      ribbon.Gravity = reader.F32();
    });
  });
}

// Writes the RIBB chunk. HeightAbove, HeightBelow, Alpha, Color, EmissionRate and Gravity come
// from the WithGameValues copy; the other fields come from the ribbon itself.
void WriteRibbonEmitters(ByteWriter& writer, const Model& model) {
  ChunkScope chunk(writer, Tag("RIBB"));
  for (const auto& ribbon : model.RibbonEmitters) {
    WriteNodeRecord<TRibbonEmitter>(writer, model, kRibbon, kRibbonTracks, ribbon, [&] {
      const auto& tracks = kRibbonTracks;
      const TRibbonEmitter game = WithGameValues(ribbon);
      WriteStatic(writer, ribbon, tracks[0], game.HeightAbove);
      WriteStatic(writer, ribbon, tracks[1], game.HeightBelow);
      WriteStatic(writer, ribbon, tracks[2], game.Alpha);
      WriteStaticColour(writer, ribbon, tracks[3], game.Color);
      writer.F32(ribbon.LifeSpan);
      WriteStatic(writer, ribbon, tracks[4], ribbon.TextureSlot);
      writer.I32(game.EmissionRate);
      writer.I32(ribbon.Rows);
      writer.I32(ribbon.Columns);
      writer.I32(ribbon.MaterialID);
      writer.F32(game.Gravity);
    });
  }
}

}  // namespace tarkel::mdx
