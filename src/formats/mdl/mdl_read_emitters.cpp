// ParticleEmitter, ParticleEmitter2, ParticleEmitterPopcorn and RibbonEmitter blocks.

#include "formats/mdl/mdl_blocks.h"
#include "formats/mdl/mdl_node_entries.h"
#include "model/emitter_game_values.h"

namespace tarkel {

namespace {

// Values preset into a property before its block is read, so a property the block never names
// keeps the marker; each emitter reader below picks, property by property, which of the two
// markers it uses.
constexpr float kNotGiven = kEmitterSmallValueNotGiven;
constexpr float kNotGivenLarge = kEmitterValueNotGiven;

// The entries of a first-generation emitter; `inParticle` is true inside its
// "Particle { ... }" block, which holds the particles' own properties.
void ReadParticleEmitterEntries(MdlParser& parser, TParticleEmitter& emitter, bool inParticle) {
  MdlToken word;
  // Ends at this block's '}', at the end of the text or after any error. The nested Particle block
  // is read by a recursive call that consumes its own '}', so the outer loop then goes on with the
  // entries that follow it.
  while (parser.NextEntry(word)) {
    const auto w = word.Text;
    // EmitterUsesMDL and EmitterUsesTGA set the same flag, so whichever of the two comes last
    // decides it.
    if (IsWord(w, "EmitterUsesMDL")) {
      emitter.EmitterUsesMDL = true;
    } else if (IsWord(w, "EmitterUsesTGA")) {
      emitter.EmitterUsesMDL = false;
    } else if (IsWord(w, "EmissionRate")) {
      ReadAnimatedFloat(parser, emitter.EmissionRate, emitter.EmissionRateStatic);
    } else if (IsWord(w, "Gravity")) {
      ReadAnimatedFloat(parser, emitter.Gravity, emitter.GravityStatic);
    } else if (IsWord(w, "Longitude")) {
      ReadAnimatedFloat(parser, emitter.Longitude, emitter.LongitudeStatic);
    } else if (IsWord(w, "Latitude")) {
      ReadAnimatedFloat(parser, emitter.Latitude, emitter.LatitudeStatic);
    } else if (IsWord(w, "LifeSpan")) {
      ReadAnimatedFloat(parser, emitter.LifeSpan, emitter.LifeSpanStatic);
    } else if (IsWord(w, "InitVelocity")) {
      ReadAnimatedFloat(parser, emitter.InitVelocity, emitter.InitVelocityStatic);
    } else if (IsWord(w, "Path")) {
      emitter.Path = parser.ReadString();
    } else if (IsWord(w, "Particle") && !inParticle) {
      // When the '{' is missing, OpenBlock records the error, and the outer NextEntry then returns
      // false, which ends this block too.
      if (parser.OpenBlock()) ReadParticleEmitterEntries(parser, emitter, true);
    } else if (!ReadNodeEntry(parser, emitter, w)) {
      parser.SkipEntry();
    }
  }
}

// Maps a filter-mode keyword to its mode value, comparing whole words without regard to ASCII
// case; for example "additive" gives kEmitterAdditive. A result of 0 means the word names no mode,
// and ReadEmitter2Setting uses that to go on to its other keywords.
int32_t Emitter2FilterModeNamed(std::string_view name) {
  static constexpr std::pair<std::string_view, int32_t> kModes[] = {
      {"Blend", kEmitterBlend},       {"Additive", kEmitterAdditive},
      {"Modulate", kEmitterModulate}, {"Modulate2x", kEmitterModulate2x},
      {"AlphaKey", kEmitterAlphaKey},
  };
  for (const auto& [word, mode] : kModes) {
    if (IsWord(name, word)) return mode;
  }
  return 0;
}

// "SegmentColor { Color { r, g, b }, Color { ... }, Color { ... } }"
void ReadSegmentColors(MdlParser& parser, TParticleEmitter2& emitter) {
  if (!parser.OpenBlock()) return;
  // next is the slot the following Color fills, so colours land in the order written: the first
  // Color goes to slot 0, the second to slot 1, and so on. Slots never named keep their earlier
  // values.
  std::size_t next = 0;
  MdlToken word;
  while (parser.NextEntry(word)) {
    if (!IsWord(word.Text, "Color")) {
      parser.SkipEntry();
    } else if (next < emitter.SegmentColor.size()) {
      emitter.SegmentColor[next++] = parser.ReadVec3();
    } else {
      // A Color past the array's last slot records an error at its keyword. Errors are sticky, so
      // NextEntry then returns false and the loop ends.
      parser.Fail(FormatErrorKind::UnexpectedText, word, "a fourth segment colour");
    }
  }
}

// The settings of a second-generation emitter that are not node entries;
// false when `w` is none of them.
bool ReadEmitter2Setting(MdlParser& parser, TParticleEmitter2& emitter, std::string_view w) {
  // Filter modes are written as bare keywords, so they are tried before any other setting.
  if (const int32_t mode = Emitter2FilterModeNamed(w); mode != 0) {
    emitter.FilterMode = mode;
  } else if (IsWord(w, "Head")) {
    // Head, Tail and Both store 0, 1 and 2 in one field, so the last of them written wins.
    emitter.HeadOrTail = 0;
  } else if (IsWord(w, "Tail")) {
    emitter.HeadOrTail = 1;
  } else if (IsWord(w, "Both")) {
    emitter.HeadOrTail = 2;
  } else if (IsWord(w, "SortPrimsFarZ")) {
    emitter.SortPrimsFarZ = true;
  } else if (IsWord(w, "Unshaded")) {
    emitter.Unshaded = true;
  } else if (IsWord(w, "LineEmitter")) {
    emitter.LineEmitter = true;
  } else if (IsWord(w, "Unfogged")) {
    emitter.Unfogged = true;
  } else if (IsWord(w, "ModelSpace")) {
    emitter.ModelSpace = true;
  } else if (IsWord(w, "XYQuad")) {
    emitter.XYQuad = true;
  } else if (IsWord(w, "Squirt")) {
    emitter.Squirt = true;
  } else if (IsWord(w, "LifeSpan")) {
    // LifeSpan is a plain number here, unlike the animatable LifeSpan of the first-generation and
    // popcorn emitters.
    emitter.LifeSpan = parser.ReadFloat();
  } else if (IsWord(w, "Rows")) {
    emitter.Rows = parser.ReadInt();
  } else if (IsWord(w, "Columns")) {
    emitter.Columns = parser.ReadInt();
  } else if (IsWord(w, "TailLength")) {
    emitter.TailLength = parser.ReadFloat();
  } else if (IsWord(w, "Time")) {
    emitter.Time = parser.ReadFloat();
  } else if (IsWord(w, "SegmentColor")) {
    ReadSegmentColors(parser, emitter);
  } else if (IsWord(w, "Alpha")) {
    // Alpha here is exactly three integers in braces, read into SegmentAlpha. This differs from
    // the animatable Alpha of the popcorn and ribbon emitters.
    parser.ReadInts(emitter.SegmentAlpha.data(), 3);
  } else if (IsWord(w, "ParticleScaling")) {
    parser.ReadFloats(emitter.ParticleScaling.data(), 3);
  } else if (IsWord(w, "LifeSpanUVAnim")) {
    parser.ReadInts(emitter.LifeSpanUVAnim.data(), 3);
  } else if (IsWord(w, "DecayUVAnim")) {
    parser.ReadInts(emitter.DecayUVAnim.data(), 3);
  } else if (IsWord(w, "TailUVAnim")) {
    parser.ReadInts(emitter.TailUVAnim.data(), 3);
  } else if (IsWord(w, "TailDecayUVAnim")) {
    parser.ReadInts(emitter.TailDecayUVAnim.data(), 3);
  } else if (IsWord(w, "TextureID")) {
    emitter.TextureID = parser.ReadInt();
  } else if (IsWord(w, "ReplaceableId")) {
    emitter.ReplaceableId = parser.ReadInt();
  } else if (IsWord(w, "PriorityPlane")) {
    emitter.PriorityPlane = parser.ReadInt();
  } else {
    return false;
  }
  return true;
}

// The animatable properties of a second-generation emitter; false when `w`
// is none of them.
bool ReadEmitter2Animated(MdlParser& parser, TParticleEmitter2& emitter, std::string_view w) {
  // Reached only when ReadEmitter2Setting did not know the word. Each property here fills its
  // value and its Static flag together through ReadAnimatedFloat.
  if (IsWord(w, "Speed")) {
    ReadAnimatedFloat(parser, emitter.Speed, emitter.SpeedStatic);
  } else if (IsWord(w, "Variation")) {
    ReadAnimatedFloat(parser, emitter.Variation, emitter.VariationStatic);
  } else if (IsWord(w, "Latitude")) {
    ReadAnimatedFloat(parser, emitter.Latitude, emitter.LatitudeStatic);
  } else if (IsWord(w, "Gravity")) {
    ReadAnimatedFloat(parser, emitter.Gravity, emitter.GravityStatic);
  } else if (IsWord(w, "EmissionRate")) {
    ReadAnimatedFloat(parser, emitter.EmissionRate, emitter.EmissionRateStatic);
  } else if (IsWord(w, "Width")) {
    ReadAnimatedFloat(parser, emitter.Width, emitter.WidthStatic);
  } else if (IsWord(w, "Length")) {
    ReadAnimatedFloat(parser, emitter.Length, emitter.LengthStatic);
  } else {
    return false;
  }
  return true;
}

}  // namespace

TParticleEmitter ReadParticleEmitter(MdlParser& parser) {
  TParticleEmitter emitter;
  // Each property the block may leave out starts at a not-given marker, and the block's entries
  // overwrite them.
  emitter.EmissionRate = kNotGiven;
  emitter.Gravity = kNotGivenLarge;
  emitter.Longitude = kNotGiven;
  emitter.Latitude = kNotGiven;
  emitter.LifeSpan = kNotGiven;
  emitter.InitVelocity = kNotGivenLarge;
  // The optional name stands before the '{', so it has to be read before OpenBlock.
  emitter.Node.Name = parser.ReadOptionalName();
  // The same entry reader serves the outer block and its nested Particle block, and both write
  // into one emitter.
  if (parser.OpenBlock()) ReadParticleEmitterEntries(parser, emitter, false);
  return emitter;
}

TParticleEmitter2 ReadParticleEmitter2(MdlParser& parser) {
  TParticleEmitter2 emitter;
  emitter.Speed = kNotGivenLarge;
  emitter.Variation = kNotGiven;
  emitter.Latitude = kNotGivenLarge;
  emitter.Gravity = kNotGivenLarge;
  emitter.LifeSpan = kNotGivenLarge;
  emitter.EmissionRate = kNotGivenLarge;
  // Unlike the markers above, FilterMode, Rows, Columns and TextureID start at usable values:
  // blend, 1, 1 and 0.
  emitter.FilterMode = kEmitterBlend;
  emitter.Rows = 1;
  emitter.Columns = 1;
  emitter.TailLength = kNotGivenLarge;
  emitter.Time = kNotGivenLarge;
  emitter.TextureID = 0;
  emitter.Node.Name = parser.ReadOptionalName();
  if (!parser.OpenBlock()) return emitter;
  MdlToken word;
  while (parser.NextEntry(word)) {
    const auto w = word.Text;
    // Each keyword goes through the three readers in turn and stops at the first one that consumes
    // it. Node entries are read with kInheritanceOnly here, and a word that none of the readers
    // claims is skipped.
    if (!ReadEmitter2Setting(parser, emitter, w) && !ReadEmitter2Animated(parser, emitter, w) &&
        !ReadNodeEntry(parser, emitter, w, kInheritanceOnly)) {
      parser.SkipEntry();
    }
  }
  return emitter;
}

TPopcornEmitter ReadPopcornEmitter(MdlParser& parser) {
  // No property is preset here, so each one keeps whatever initial value TPopcornEmitter gives it
  // until an entry overwrites it.
  TPopcornEmitter emitter;
  emitter.Node.Name = parser.ReadOptionalName();
  if (!parser.OpenBlock()) return emitter;
  MdlToken word;
  while (parser.NextEntry(word)) {
    const auto w = word.Text;
    if (IsWord(w, "Unshaded")) {
      emitter.Unshaded = true;
    } else if (IsWord(w, "SortPrimsFarZ")) {
      emitter.SortPrimsFarZ = true;
    } else if (IsWord(w, "Unfogged")) {
      emitter.Unfogged = true;
    } else if (IsWord(w, "LifeSpan")) {
      ReadAnimatedFloat(parser, emitter.LifeSpan, emitter.LifeSpanStatic);
    } else if (IsWord(w, "EmissionRate")) {
      ReadAnimatedFloat(parser, emitter.EmissionRate, emitter.EmissionRateStatic);
    } else if (IsWord(w, "Speed")) {
      ReadAnimatedFloat(parser, emitter.Speed, emitter.SpeedStatic);
    } else if (IsWord(w, "Color")) {
      ReadAnimatedColor(parser, emitter.Color, emitter.ColorStatic);
    } else if (IsWord(w, "Alpha")) {
      ReadAnimatedFloat(parser, emitter.Alpha, emitter.AlphaStatic);
    } else if (IsWord(w, "ReplaceableId")) {
      emitter.ReplaceableId = parser.ReadInt();
    } else if (IsWord(w, "Path")) {
      emitter.Path = parser.ReadString();
    } else if (IsWord(w, "AnimVisibilityGuide")) {
      emitter.AnimVisibilityGuide = parser.ReadString();
    } else if (!ReadNodeEntry(parser, emitter, w, kEveryNodeFlag)) {
      parser.SkipEntry();
    }
  }
  return emitter;
}

TRibbonEmitter ReadRibbonEmitter(MdlParser& parser) {
  TRibbonEmitter emitter;
  emitter.HeightAbove = kNotGivenLarge;
  emitter.HeightBelow = kNotGivenLarge;
  emitter.Alpha = kNotGiven;
  emitter.TextureSlot = -1;
  emitter.EmissionRate = -1;
  emitter.LifeSpan = kNotGiven;
  emitter.Gravity = kNotGivenLarge;
  emitter.Rows = 1;
  emitter.Columns = 1;
  emitter.Node.Name = parser.ReadOptionalName();
  if (!parser.OpenBlock()) return emitter;
  MdlToken word;
  while (parser.NextEntry(word)) {
    const auto w = word.Text;
    if (IsWord(w, "HeightAbove")) {
      ReadAnimatedFloat(parser, emitter.HeightAbove, emitter.HeightAboveStatic);
    } else if (IsWord(w, "HeightBelow")) {
      ReadAnimatedFloat(parser, emitter.HeightBelow, emitter.HeightBelowStatic);
    } else if (IsWord(w, "Alpha")) {
      ReadAnimatedFloat(parser, emitter.Alpha, emitter.AlphaStatic);
    } else if (IsWord(w, "Color")) {
      ReadAnimatedColor(parser, emitter.Color, emitter.ColorStatic);
    } else if (IsWord(w, "TextureSlot")) {
      // TextureSlot is read through ReadAnimatedInt. EmissionRate, LifeSpan and Gravity below are
      // plain numbers here, though they are animatable in the particle emitters.
      ReadAnimatedInt(parser, emitter.TextureSlot, emitter.TextureSlotStatic);
    } else if (IsWord(w, "EmissionRate")) {
      emitter.EmissionRate = parser.ReadInt();
    } else if (IsWord(w, "LifeSpan")) {
      emitter.LifeSpan = parser.ReadFloat();
    } else if (IsWord(w, "Gravity")) {
      emitter.Gravity = parser.ReadFloat();
    } else if (IsWord(w, "Rows")) {
      emitter.Rows = parser.ReadInt();
    } else if (IsWord(w, "Columns")) {
      emitter.Columns = parser.ReadInt();
    } else if (IsWord(w, "MaterialID")) {
      emitter.MaterialID = parser.ReadInt();
    } else if (!ReadNodeEntry(parser, emitter, w)) {
      parser.SkipEntry();
    }
  }
  return emitter;
}

}  // namespace tarkel
