/*
 * Gives Warcraft III names to what an M2 file only numbers, using fixed tables. SequenceNamer
 * looks each animation number up in kAnimations and counts how often each name has already been
 * given. For that reason one namer must serve one model, fed its records in file order. Looping
 * comes from the table, or for FromFlags from the record's flag. Numbers missing from the table
 * become cinematics with their own running count. Attachment ids index kAttachments, and texture
 * types choose between the stored name and one built from the model's name.
 */
#include "imports/m2_names.h"

#include <array>
#include <string_view>

namespace tarkel::m2 {

namespace {

// FromFlags leaves the choice to the record's own flag bit, while the other two values override
// it.
enum class Looping { Looping, NonLooping, FromFlags };

struct NamedAnimation {
  int32_t Number;
  std::string_view Name;
  Looping Loop;
};

// Several animation numbers share a name (and then its running count).
const std::array<NamedAnimation, 29> kAnimations{{
    {0, "Stand", Looping::Looping},
    {1, "Death", Looping::NonLooping},
    {4, "Walk", Looping::Looping},
    {5, "Walk Fast", Looping::Looping},
    {9, "Stand Hit", Looping::FromFlags},
    {14, "Sleep", Looping::Looping},
    {16, "Attack", Looping::NonLooping},
    {19, "Attack", Looping::NonLooping},
    {87, "Attack", Looping::NonLooping},
    {17, "Attack Alternate", Looping::NonLooping},
    {18, "Attack Alternateex", Looping::NonLooping},
    {30, "Spell", Looping::NonLooping},
    {53, "Spell", Looping::NonLooping},
    {54, "Spell", Looping::NonLooping},
    {41, "Walk Swim", Looping::Looping},
    {42, "Walk Swim Alternate", Looping::Looping},
    {50, "Stand Puke", Looping::NonLooping},
    {58, "Attack Spin", Looping::NonLooping},
    {60, "Portrait Talk", Looping::Looping},
    {61, "Portrait Talk", Looping::Looping},
    {64, "Portrait Talk", Looping::Looping},
    {65, "Portrait Talk", Looping::Looping},
    {76, "Portrait Talk", Looping::Looping},
    {107, "Attack Fast", Looping::NonLooping},
    {124, "Spell Channel", Looping::Looping},
    {125, "Spell Channel", Looping::Looping},
    {131, "Death Swim", Looping::NonLooping},
    {132, "Decay Flesh Swim", Looping::NonLooping},
    {194, "Stand Victory", Looping::FromFlags},
}};

// Linear search that returns a pointer into the static table; every number appears once in
// kAnimations, so the first hit is the only one.
const NamedAnimation* FindAnimation(int32_t number) {
  for (const auto& animation : kAnimations) {
    if (animation.Number == number) return &animation;
  }
  return nullptr;
}

// Attachment names for ids 0 to 35.
const std::array<std::string_view, 36> kAttachments{
    "Hand Second Left Ref",    // 0
    "Hand First Right Ref",    // 1
    "Hand First Left Ref",     // 2
    "Hand Third Right Ref",    // 3
    "Hand Third Left Ref",     // 4
    "Hand Fourth Right Ref",   // 5
    "Hand Fourth Left Ref",    // 6
    "Foot Second Right Ref",   // 7
    "Foot Second Left Ref",    // 8
    "Unk1 Right Ref",          // 9
    "Unk1 Left Ref",           // 10
    "Head Ref",                // 11
    "Chest Rear Ref",          // 12
    "Unk2 Right Ref",          // 13
    "Unk2 Left Ref",           // 14
    "Chest Left Ref",          // 15
    "Chest Second Ref",        // 16
    "Head Second Ref",         // 17
    "Overhead Ref",            // 18
    "Origin Ref",              // 19
    "Head First Ref",          // 20
    "Hand First Right Ref",    // 21
    "Hand First Left Ref",     // 22
    "Unk3 Ref",                // 23
    "Unk4 Ref",                // 24
    "Unk5 Ref",                // 25
    "Weapon Rear Right Ref",   // 26
    "Weapon Rear Left Ref",    // 27
    "Weapon Ref",              // 28
    "Chest Ref",               // 29
    "Back Left Ref",           // 30
    "Back Right Ref",          // 31
    "Weapon Mount Left Ref",   // 32
    "Weapon Mount Right Ref",  // 33
    "Chest Right Ref",         // 34
    "Hand First Right Ref",    // 35
};

}  // namespace

SequenceName SequenceNamer::Next(int32_t animationNumber, bool flagNonLooping) {
  const NamedAnimation* animation = FindAnimation(animationNumber);
  if (animation == nullptr) {
    // The count rises before it is used, so the first unknown number is counted 1: number 300 as
    // the first unknown gives "Cinematic 3001", and the next unknown number 300 gives "Cinematic
    // 3002".
    ++cinematics_;
    return {"Cinematic " + std::to_string(animationNumber) + std::to_string(cinematics_),
            flagNonLooping};
  }
  SequenceName result;
  result.Name = std::string(animation->Name);
  // operator[] creates a zero count for a new name, so the first use stays bare. The count belongs
  // to the name, not the number: numbers 16, 19 and 87 in that order give "Attack", "Attack 1" and
  // "Attack 2".
  int32_t& earlier = earlier_[result.Name];
  if (earlier > 0) result.Name += " " + std::to_string(earlier);
  ++earlier;
  // Only FromFlags entries use the caller's flag.
  result.NonLooping = animation->Loop == Looping::FromFlags
                          ? flagNonLooping
                          : animation->Loop == Looping::NonLooping;
  return result;
}

std::string AttachmentName(int32_t id) {
  // Ids are compared as unsigned numbers, so negative ids fall past the table.
  const auto index = static_cast<uint32_t>(id);
  if (index < kAttachments.size()) return std::string(kAttachments[index]);
  // An id past the table keeps its signed value, so 40 gives "Unk40" and -1 gives "Unk-1".
  return "Unk" + std::to_string(id);
}

std::string TextureImage(int32_t type, const std::string& storedName,
                         const std::string& modelName) {
  // Type 0 uses the stored name. A listed skin type appends a fixed suffix to the model's name, so
  // model "Wolf" with type 11 gives "Wolf_Skin01.blp". Any other type yields the bare model name.
  switch (type) {
    case 0:
      return storedName;
    case 1:
      return modelName + "Body.blp";
    case 2:
      return modelName + "Cape.blp";
    case 6:
      return modelName + "Hair.blp";
    case 8:
      return modelName + "Tauren.blp";
    case 11:
      return modelName + "_Skin01.blp";
    case 12:
      return modelName + "_Skin02.blp";
    case 13:
      return modelName + "_Skin03.blp";
    default:
      return modelName;
  }
}

}  // namespace tarkel::m2
