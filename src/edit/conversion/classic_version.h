#pragma once

// Turning a Reforged model (versions 900 to 1200) into a classic one
// (version 800) that the classic game reads, saying what could not come
// along.

#include <optional>
#include <string>
#include <vector>

#include "model/model.h"

namespace tarkel {

struct ClassicConversion {
  // One line per loss: what, where, why. Empty when nothing was lost.
  std::vector<std::string> Losses;
  // Set when the model cannot be converted; the model is then unchanged.
  std::optional<std::string> Refusal;
};

// Converts `model` to version 800: an HD material keeps one layer showing
// its diffuse texture (its two-sided flag carried over); emissive and
// fresnel values are dropped; skin weights become matrix groups of the
// nodes with a weight above 0; geosets of a level of detail above 0 leave
// with their geoset animations; popcorn emitters, face effects and the bind
// pose leave, with object ids, parents and pivots renumbered; .dds and .png
// texture paths name .blp files with backslashes. A geoset whose skin needs
// more matrix groups than version 800 can number is refused. A model already
// at version 800 is left as it is.
ClassicConversion ConvertToClassic(Model& model);

}  // namespace tarkel
