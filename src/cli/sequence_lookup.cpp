#include "cli/sequence_lookup.h"

#include <algorithm>

namespace tarkel::cli {

namespace {

bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [&](char x, char y) { return lower(x) == lower(y); });
}

}  // namespace

const TSequence* FindSequence(const Model& model, std::string_view name) {
  for (const TSequence& sequence : model.Sequences) {
    if (sequence.Name == name) return &sequence;
  }
  for (const TSequence& sequence : model.Sequences) {
    if (SameNameIgnoringCase(sequence.Name, name)) return &sequence;
  }
  return nullptr;
}

const TSequence* SequenceContaining(const Model& model, int32_t frame) {
  for (const TSequence& sequence : model.Sequences) {
    if (sequence.IntervalStart <= frame && frame <= sequence.IntervalEnd) return &sequence;
  }
  return nullptr;
}

}  // namespace tarkel::cli
