/*
 * Runs one model checker rule's fix as an edit command, refusing unknown rules, rules without a
 * fix and fixes with nothing to change.
 */
#include "cli/edit_check_commands.h"

#include "check/check_fixes.h"
#include "check/check_rules.h"

namespace tarkel::cli {

EditError CheckFix(Editor& editor, Arguments args, std::ostream&) {
  const std::string_view rule = args[0];
  // A second lookup tells a missing fix apart from a missing rule.
  if (FindCheckFix(rule) == nullptr) {
    if (FindCheckRule(rule) == nullptr) return "no rule is called " + Quoted(rule);
    return "rule " + Quoted(rule) + " offers no fix";
  }
  if (editor.ApplyCheckFix(rule) == EditNotice::NothingDone) {
    return "nothing to fix for " + Quoted(rule);
  }
  return std::nullopt;
}

}  // namespace tarkel::cli
