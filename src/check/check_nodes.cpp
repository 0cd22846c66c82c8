// Nodes and emitters: what the game expects of their fields and names.

#include <algorithm>
#include <cctype>
#include <map>

#include "check/findings.h"
#include "check/node_records.h"

namespace tarkel {

namespace {

// No first-hand statement of the game's node limit exists; 256 is where the
// one-byte bone references of the Reforged skin format stop, so a model
// beyond it cannot be carried into the HD format with every node. Hence a
// warning, not an error.
constexpr std::size_t kMaxNodes = 256;

bool StartsWith(std::string_view name, std::string_view prefix) {
  if (name.size() < prefix.size()) return false;
  return std::equal(prefix.begin(), prefix.end(), name.begin(), [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) ==
           std::tolower(static_cast<unsigned char>(b));
  });
}

// A model that walks or attacks is a unit: the game attaches its selection
// circle, buffs and effects at "Origin Ref". Doodads, missiles and effects
// have neither sequence and need no attachment.
bool IsUnitModel(const Model& model) {
  return std::any_of(model.Sequences.begin(), model.Sequences.end(), [](const TSequence& s) {
    return StartsWith(s.Name, "Walk") || StartsWith(s.Name, "Attack");
  });
}

// Event objects name what they spawn: a type (sound, footprint, spawned
// model, splat, uber splat), one character, and a four-character id of
// the game's tables, e.g. "SNDxDTHS".
bool IsEventName(std::string_view name) {
  static constexpr std::string_view kTypes[] = {"SND", "FPT", "SPN", "SPL", "UBR"};
  return name.size() >= 8 &&
         std::any_of(std::begin(kTypes), std::end(kTypes),
                     [&](std::string_view type) { return name.substr(0, 3) == type; });
}

std::size_t ShapeVertices(int32_t shape) {
  switch (shape) {
    case kShapeSphere:
      return 1;
    case kShapeBox:
    case kShapePlane:
    case kShapeCylinder:
      return 2;
  }
  return 0;
}

std::size_t NodeCount(const Model& model) {
  std::size_t count = 0;
  ForEachNodeRecord(model, [&](const char*, const auto&) { ++count; });
  return count;
}

void CheckEmitters(const Model& model, FindingList& out) {
  for (const TParticleEmitter2& emitter : model.ParticleEmitters2) {
    const std::string place = NodePlace("particle emitter 2", emitter.Node);
    if (emitter.Rows <= 0 || emitter.Columns <= 0) {
      out.Add(
          "emitter2-rows-columns-zero", place,
          std::to_string(emitter.Rows) + " rows, " + std::to_string(emitter.Columns) + " columns");
    }
    if (emitter.Squirt && emitter.EmissionRateStatic) {
      out.Add("squirt-without-animated-emission", place,
              "a squirt fires on the emission rate's keys; a static rate has none");
    }
  }
  for (const TRibbonEmitter& ribbon : model.RibbonEmitters) {
    if (ribbon.Rows <= 0 || ribbon.Columns <= 0) {
      out.Add(
          "ribbon-rows-columns-zero", NodePlace("ribbon emitter", ribbon.Node),
          std::to_string(ribbon.Rows) + " rows, " + std::to_string(ribbon.Columns) + " columns");
    }
  }
}

}  // namespace

void CheckNodes(const Model& model, FindingList& out) {
  if (const std::size_t count = NodeCount(model); count > kMaxNodes) {
    out.Add("nodes-too-many", "model",
            std::to_string(count) + " nodes, at most " + std::to_string(kMaxNodes));
  }
  const bool hasOrigin =
      std::any_of(model.Attachments.begin(), model.Attachments.end(),
                  [](const TAttachment& a) { return a.Node.Name == "Origin Ref"; });
  if (!hasOrigin && IsUnitModel(model)) {
    out.Add("origin-ref-missing", "attachments",
            "a unit's buffs and selection follow \"Origin Ref\"");
  }
  std::map<std::string, std::size_t> attachmentNamed;
  for (std::size_t i = 0; i < model.Attachments.size(); ++i) {
    const TNode& node = model.Attachments[i].Node;
    if (!attachmentNamed.emplace(node.Name, i).second) {
      out.Add("attachment-name-duplicate", NodePlace("attachment", node),
              "attachment " + std::to_string(attachmentNamed[node.Name]) + " has this name too");
    }
  }
  for (const TEventObject& event : model.EventObjects) {
    if (!IsEventName(event.Node.Name)) {
      out.Add("event-object-name-malformed", NodePlace("event object", event.Node),
              "the game finds nothing to spawn by this name");
    }
  }
  for (const TCollisionShape& shape : model.CollisionShapes) {
    const std::size_t needed = ShapeVertices(shape.ShapeType);
    if (needed == 0 || shape.Vertices.size() < needed) {
      out.Add("collision-shape-vertices", NodePlace("collision shape", shape.Node),
              "shape type " + std::to_string(shape.ShapeType) + " with " +
                  std::to_string(shape.Vertices.size()) + " vertices");
    }
  }
  for (const TLight& light : model.Lights) {
    if (light.LightType < kLightNotGiven || light.LightType > kLightAmbient) {
      out.Add("light-type-unknown", NodePlace("light", light.Node),
              "type " + std::to_string(light.LightType));
    }
  }
  CheckEmitters(model, out);
}

}  // namespace tarkel
