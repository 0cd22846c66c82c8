#pragma once

// Flag words of MDX records. A kind's codec names the type bits the format
// defines for it and the bits that map to boolean fields. Reading decodes the
// fields and keeps, in TMdxExtras::FlagBits, how the word differed from the
// one the fields give (bits no field holds, an unusual type flag), so an
// unedited record writes back the very word it was read with.

#include <cstdint>
#include <span>

#include "model/records.h"

namespace tarkel::mdx {

template <class Rec>
struct FlagBit {
  uint32_t Bit = 0;
  bool Rec::*Field = nullptr;
  bool WhenSet = true;  // the field's value when the bit is set (later entries win)
};

template <class Rec>
struct FlagCodec {
  uint32_t TypeBits = 0;
  std::span<const FlagBit<Rec>> Bits;

  uint32_t Compose(const Rec& rec) const {
    uint32_t word = TypeBits;
    for (const auto& entry : Bits) {
      if (rec.*entry.Field == entry.WhenSet) word |= entry.Bit;
    }
    return word;
  }

  // The field values `word` stands for; a field whose bits are all clear is false.
  bool Decoded(uint32_t word, bool Rec::*field) const {
    bool value = false;
    for (const auto& entry : Bits) {
      if (entry.Field == field && (word & entry.Bit)) value = entry.WhenSet;
    }
    return value;
  }

  void Decode(uint32_t word, Rec& rec) const {
    for (const auto& entry : Bits) rec.*entry.Field = Decoded(word, entry.Field);
  }

  bool Agrees(uint32_t word, const Rec& rec) const {
    for (const auto& entry : Bits) {
      if (Decoded(word, entry.Field) != rec.*entry.Field) return false;
    }
    return true;
  }

  uint32_t FieldMask() const {
    uint32_t mask = 0;
    for (const auto& entry : Bits) mask |= entry.Bit;
    return mask;
  }
};

// `Codec` is a FlagCodec<Rec> or a pair of them over a node record (see
// NodeFlags).
template <class Rec, class Codec>
void ReadFlags(uint32_t word, Rec& rec, const Codec& codec) {
  codec.Decode(word, rec);
  rec.Mdx.FlagBits = word ^ codec.Compose(rec);
}

// The word read, when the fields still say what it said; otherwise the
// fields' bits with the kept ones around them.
template <class Rec, class Codec>
uint32_t FlagsToWrite(const Rec& rec, const Codec& codec) {
  const uint32_t composed = codec.Compose(rec);
  const uint32_t word = composed ^ rec.Mdx.FlagBits;
  if (codec.Agrees(word, rec)) return word;
  const uint32_t mask = codec.FieldMask();
  return (word & ~mask) | (composed & mask);
}

}  // namespace tarkel::mdx
