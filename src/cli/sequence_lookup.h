#pragma once

// Sequences named on the command line: by name, or by a frame they hold.

#include <cstdint>
#include <string_view>

#include "model/model.h"

namespace tarkel::cli {

// The sequence called `name`: the exact spelling first, then any letter case.
const TSequence* FindSequence(const Model& model, std::string_view name);

// The first sequence whose interval holds `frame`.
const TSequence* SequenceContaining(const Model& model, int32_t frame);

}  // namespace tarkel::cli
