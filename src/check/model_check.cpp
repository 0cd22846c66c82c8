/*
 * Runs each concern's checks over one model into a shared FindingList, then orders the findings by
 * their rule's row in the rule table. Only CheckMaterials receives the context. HasErrors reports
 * whether any finding has error severity.
 */
#include "check/model_check.h"

#include <algorithm>
#include <map>

#include "check/findings.h"

namespace tarkel {

std::vector<Finding> CheckModel(const Model& model, const CheckContext& context) {
  FindingList list;
  CheckVersionAndNames(model, list);
  CheckReferences(model, list);
  CheckNodeHierarchy(model, list);
  CheckSequences(model, list);
  CheckTracks(model, list);
  CheckGeometry(model, list);
  CheckNodes(model, list);
  CheckMaterials(model, context, list);
  std::vector<Finding> findings = list.Take();
  // Rule-table order, so that a report reads by concern whatever order the
  // checks ran in.
  std::map<std::string_view, std::size_t> order;
  const auto rules = CheckRules();
  for (std::size_t i = 0; i < rules.size(); ++i) order[rules[i].Id] = i;
  // The stable sort keeps each rule's findings in the order the checks added them.
  std::stable_sort(findings.begin(), findings.end(), [&](const Finding& a, const Finding& b) {
    return order[a.Rule] < order[b.Rule];
  });
  return findings;
}

bool HasErrors(const std::vector<Finding>& findings) {
  return std::any_of(findings.begin(), findings.end(),
                     [](const Finding& finding) { return finding.Level == Severity::Error; });
}

}  // namespace tarkel
