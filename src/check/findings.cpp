/*
 * Adds findings under the rule table's own id and severity, so a finding's rule text outlives the
 * caller's string, and quotes names for places.
 */
#include "check/findings.h"

#include <cassert>

namespace tarkel {

void FindingList::Add(std::string_view rule, std::string place, std::string message) {
  const CheckRule* known = FindCheckRule(rule);
  assert(known != nullptr);
  // An unknown id trips the assert in debug builds and is dropped otherwise.
  if (known == nullptr) return;
  findings_.push_back(Finding{known->Id, known->Level, std::move(place), std::move(message)});
}

std::string Quoted(std::string_view name) {
  return "\"" + std::string(name) + "\"";
}

}  // namespace tarkel
