#pragma once

// The node records of every kind, in the order the files give the kinds,
// with the words a place names each kind by.

#include <cstddef>
#include <string>

#include "check/findings.h"
#include "model/model.h"

namespace tarkel {

// Calls visit(kind, record) for every node record of the model; `kind` is
// the kind's English name ("bone", "particle emitter 2").
template <class Visit>
void ForEachNodeRecord(const Model& model, Visit&& visit) {
  const auto each = [&](const char* kind, const auto& records) {
    for (const auto& record : records) visit(kind, record);
  };
  each("bone", model.Bones);
  each("light", model.Lights);
  each("helper", model.Helpers);
  each("attachment", model.Attachments);
  each("particle emitter", model.ParticleEmitters);
  each("particle emitter 2", model.ParticleEmitters2);
  each("popcorn emitter", model.PopcornEmitters);
  each("ribbon emitter", model.RibbonEmitters);
  each("event object", model.EventObjects);
  each("collision shape", model.CollisionShapes);
}

// "bone \"Head\"": a node as places name it.
inline std::string NodePlace(const char* kind, const TNode& node) {
  return std::string(kind) + " " + Quoted(node.Name);
}

}  // namespace tarkel
