#pragma once

// The Warcraft III names an M2 import gives to what the M2 file only numbers:
// sequences by animation number, attachments by id, textures by type.

#include <cstdint>
#include <map>
#include <string>

namespace tarkel::m2 {

struct SequenceName {
  std::string Name;
  bool NonLooping = false;
};

// Names the sequences of one model in file order: repeated names get the
// count of earlier ones ("Stand", "Stand 1", "Stand 2"); unknown animation
// numbers become "Cinematic <number><running count>".
class SequenceNamer {
 public:
  // `animationNumber` is the record's full int32 (id and variation);
  // `flagNonLooping` is bit 0 of its flags.
  SequenceName Next(int32_t animationNumber, bool flagNonLooping);

 private:
  std::map<std::string, int32_t> earlier_;
  int32_t cinematics_ = 0;
};

std::string AttachmentName(int32_t id);

// The texture path a texture record stands for: the stored name for type 0,
// a name made from the model's name for the skin types.
std::string TextureImage(int32_t type, const std::string& storedName, const std::string& modelName);

}  // namespace tarkel::m2
