#pragma once

// The list the checks of each concern add their findings to; a finding's
// severity is its rule's.

#include <string>
#include <string_view>
#include <vector>

#include "check/model_check.h"

namespace tarkel {

class FindingList {
 public:
  // `rule` must be an id of CheckRules().
  void Add(std::string_view rule, std::string place, std::string message);
  std::vector<Finding> Take() { return std::move(findings_); }

 private:
  std::vector<Finding> findings_;
};

// `name` in double quotes, as places show names.
std::string Quoted(std::string_view name);

// The checks of one concern each (check_*.cpp).
void CheckVersionAndNames(const Model& model, FindingList& out);
void CheckReferences(const Model& model, FindingList& out);
void CheckNodeHierarchy(const Model& model, FindingList& out);
void CheckSequences(const Model& model, FindingList& out);
void CheckTracks(const Model& model, FindingList& out);
void CheckGeometry(const Model& model, FindingList& out);
void CheckNodes(const Model& model, FindingList& out);
void CheckMaterials(const Model& model, const CheckContext& context, FindingList& out);

}  // namespace tarkel
