#pragma once

// The rules the model checker knows: each with its id (stable: scripts and
// the JSON report name rules by it), how grave a breach is, a short English
// description and whether a fix exists for it (check_fixes.h).

#include <span>
#include <string_view>

namespace tarkel {

// Error: the game refuses the model, crashes, or reads past the data.
// Warning: the game loads it, but shows or plays something the modder did
// not mean, or a save loses data. Note: harmless, worth tidying.
enum class Severity { Error, Warning, Note };

struct CheckRule {
  std::string_view Id;
  Severity Level = Severity::Error;
  std::string_view Description;
  bool Fixable = false;
};

// Every rule, grouped by what it looks at.
std::span<const CheckRule> CheckRules();

// The rule called `id`; nullptr for an id no rule has.
const CheckRule* FindCheckRule(std::string_view id);

// "error", "warning" or "note".
std::string_view SeverityName(Severity level);

}  // namespace tarkel
