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

template <class Rec>
void ReadFlags(uint32_t word, Rec& rec, const FlagCodec<Rec>& codec) {
  codec.Decode(word, rec);
  rec.Mdx.FlagBits = word ^ codec.Compose(rec);
}

// The word read, when the fields still say what it said; otherwise the
// fields' bits with the kept ones around them.
template <class Rec>
uint32_t FlagsToWrite(const Rec& rec, const FlagCodec<Rec>& codec) {
  const uint32_t composed = codec.Compose(rec);
  const uint32_t word = composed ^ rec.Mdx.FlagBits;
  if (codec.Agrees(word, rec)) return word;
  const uint32_t mask = codec.FieldMask();
  return (word & ~mask) | (composed & mask);
}

// The inheritance and billboard bits shared by bones, helpers, lights and
// attachments.
template <class Rec>
constexpr FlagBit<Rec> kNodeBits[] = {
    {0x1, &Rec::DontInheritTranslation}, {0x2, &Rec::DontInheritScaling},
    {0x4, &Rec::DontInheritRotation},    {0x8, &Rec::Billboarded},
    {0x10, &Rec::BillboardedLockX},      {0x20, &Rec::BillboardedLockY},
    {0x40, &Rec::BillboardedLockZ},      {0x80, &Rec::CameraAnchored},
};

}  // namespace tarkel::mdx
