#pragma once

// The model checker: every rule of check_rules.h run over a model, each
// breach a finding that names its rule, its place in the model and what is
// wrong. The model alone is looked at; whether a texture file exists is the
// caller's to say (the window and tarkel-cli search the model's folder and
// the game data), so tests give the answer they need.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "check/check_rules.h"
#include "model/model.h"

namespace tarkel {

struct Finding {
  std::string_view Rule;  // a CheckRule's id
  Severity Level = Severity::Error;
  std::string Place;  // e.g. "geoset 3, vertex 17", "bone \"Head\" rotation key at frame 200"
  std::string Message;
  bool operator==(const Finding&) const = default;
};

struct CheckContext {
  // Whether the file a texture entry draws from can be found; empty: not
  // looked for (no texture-missing findings).
  std::function<bool(const TTexture&)> TextureFound;
};

// The findings in rule-table order, each rule's in model order. Indices in
// places are 0-based, as the readers' errors give them.
std::vector<Finding> CheckModel(const Model& model, const CheckContext& context);

// Whether any finding is an error.
bool HasErrors(const std::vector<Finding>& findings);

}  // namespace tarkel
