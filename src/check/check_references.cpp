// References from one record to another: each index must name a record the
// model has. Dangling ids open (the readers resolve them safely), but the
// game follows them blindly.

#include <map>
#include <set>

#include "check/findings.h"
#include "check/node_records.h"
#include "model/validate.h"

namespace tarkel {

namespace {

// True only for a 0-based index inside a list of `count` records; a negative index never names
// one, and index 3 with count 3 is one past the end, so false.
bool Names(int32_t index, std::size_t count) {
  return index >= 0 && static_cast<std::size_t>(index) < count;
}

// Builds the detail shown with a finding, e.g. "texture 5 of 3" for id 5 in a model with three
// textures.
std::string OutOfRange(const char* what, int32_t index, std::size_t count) {
  return std::string(what) + " " + std::to_string(index) + " of " + std::to_string(count);
}

// Checks every layer of every material, naming each place by its 0-based material and layer, e.g.
// "material 0 layer 2".
void CheckLayerReferences(const Model& model, FindingList& out) {
  for (std::size_t m = 0; m < model.Materials.size(); ++m) {
    const auto& layers = model.Materials[m].Layers;
    for (std::size_t l = 0; l < layers.size(); ++l) {
      const TLayer& layer = layers[l];
      const std::string place = "material " + std::to_string(m) + " layer " + std::to_string(l);
      // A layer whose textures come as a list (version 1100) keeps -1 in
      // the single id; the list's entries are checked instead.
      if (layer.Textures.empty() && !Names(layer.TextureID, model.Textures.size())) {
        out.Add("layer-texture-out-of-range", place,
                OutOfRange("texture", layer.TextureID, model.Textures.size()));
      }
      // Each entry of a layer's texture list carries its own id, so the place gains " texture t"
      // to tell the entries apart.
      for (std::size_t t = 0; t < layer.Textures.size(); ++t) {
        const int32_t id = layer.Textures[t].TextureID;
        if (!Names(id, model.Textures.size())) {
          out.Add("layer-texture-out-of-range", place + " texture " + std::to_string(t),
                  OutOfRange("texture", id, model.Textures.size()));
        }
      }
      // -1 means the layer has no texture animation; any other value, including another negative
      // one such as -2, must name a texture animation.
      if (layer.TVertexAnimId != -1 && !Names(layer.TVertexAnimId, model.TextureAnims.size())) {
        out.Add("layer-texture-animation-out-of-range", place,
                OutOfRange("texture animation", layer.TVertexAnimId, model.TextureAnims.size()));
      }
    }
  }
}

// Maps each geoset id to the first geoset animation that names it, so a later animation of the
// same geoset is reported against that first one; with animations 0 and 2 both on geoset 1,
// animation 2 reports "animated by geoset animation 0 too".
void CheckGeosetAnimReferences(const Model& model, FindingList& out) {
  std::map<int32_t, std::size_t> firstAnimOf;
  for (std::size_t i = 0; i < model.GeosetAnims.size(); ++i) {
    const int32_t geoset = model.GeosetAnims[i].GeosetId;
    const std::string place = "geoset animation " + std::to_string(i);
    if (!Names(geoset, model.Geosets.size())) {
      out.Add("geoset-animation-geoset-out-of-range", place,
              OutOfRange("geoset", geoset, model.Geosets.size()));
      // An out-of-range geoset is never entered into the map, so it yields one finding and cannot
      // also count as a duplicate.
      continue;
    }
    const auto [first, added] = firstAnimOf.emplace(geoset, i);
    if (!added) {
      out.Add("geoset-animation-duplicate", place,
              "geoset " + std::to_string(geoset) + " is animated by geoset animation " +
                  std::to_string(first->second) + " too");
    }
  }
}

// Bones and helpers are both lists of TBone and get the same test; a negative geoset or geoset
// animation id is taken as none and skipped, and both kinds of miss share one rule id.
void CheckBoneGeosets(const Model& model, FindingList& out) {
  const auto check = [&](const char* kind, const std::vector<TBone>& bones) {
    for (const TBone& bone : bones) {
      if (bone.GeosetId >= 0 && !Names(bone.GeosetId, model.Geosets.size())) {
        out.Add("bone-geoset-out-of-range", NodePlace(kind, bone.Node),
                OutOfRange("geoset", bone.GeosetId, model.Geosets.size()));
      }
      if (bone.GeosetAnimId >= 0 && !Names(bone.GeosetAnimId, model.GeosetAnims.size())) {
        out.Add("bone-geoset-out-of-range", NodePlace(kind, bone.Node),
                OutOfRange("geoset animation", bone.GeosetAnimId, model.GeosetAnims.size()));
      }
    }
  };
  check("bone", model.Bones);
  check("helper", model.Helpers);
}

}  // namespace

// Validate's result yields at most one finding here; the remaining tests each report every breach
// they find, in any order, since CheckModel reorders findings by rule afterwards.
void CheckReferences(const Model& model, FindingList& out) {
  if (const auto broken = Validate(model, "")) {
    out.Add("geoset-reference-broken", Describe(broken->Place), broken->Detail);
  }
  for (std::size_t g = 0; g < model.Geosets.size(); ++g) {
    const int32_t material = model.Geosets[g].MaterialID;
    if (!Names(material, model.Materials.size())) {
      out.Add("geoset-material-out-of-range", "geoset " + std::to_string(g),
              OutOfRange("material", material, model.Materials.size()));
    }
  }
  CheckLayerReferences(model, out);
  // A nonzero replaceable id makes the texture id irrelevant, so only emitters with replaceable id
  // 0 are tested.
  for (const TParticleEmitter2& emitter : model.ParticleEmitters2) {
    // A replaceable id stands in for the texture, and the texture id is
    // then left as the file had it.
    if (emitter.ReplaceableId == 0 && !Names(emitter.TextureID, model.Textures.size())) {
      out.Add("emitter-texture-out-of-range", NodePlace("particle emitter 2", emitter.Node),
              OutOfRange("texture", emitter.TextureID, model.Textures.size()));
    }
  }
  for (const TRibbonEmitter& ribbon : model.RibbonEmitters) {
    if (!Names(ribbon.MaterialID, model.Materials.size())) {
      out.Add("ribbon-material-out-of-range", NodePlace("ribbon emitter", ribbon.Node),
              OutOfRange("material", ribbon.MaterialID, model.Materials.size()));
    }
  }
  CheckGeosetAnimReferences(model, out);
  CheckBoneGeosets(model, out);
  for (const TEventObject& event : model.EventObjects) {
    // -1 means the event follows no global sequence; any other value must be in range.
    if (event.GlobalSeqId != -1 && !Names(event.GlobalSeqId, model.GlobalSequences.size())) {
      out.Add("global-sequence-out-of-range", NodePlace("event object", event.Node),
              OutOfRange("global sequence", event.GlobalSeqId, model.GlobalSequences.size()));
    }
  }
}

// Two passes over the node records: the first maps each object id to its node, so the second can
// look up parents that appear later in ForEachNodeRecord's order.
void CheckNodeHierarchy(const Model& model, FindingList& out) {
  std::map<int32_t, const TNode*> byId;
  std::map<int32_t, std::string> placeOf;
  ForEachNodeRecord(model, [&](const char* kind, const auto& record) {
    const TNode& node = record.Node;
    const std::string place = NodePlace(kind, node);
    // The first record with an id keeps it; each later one is reported against the first one's
    // place.
    const auto [first, added] = byId.emplace(node.ObjectId, &node);
    if (!added) {
      out.Add("node-id-duplicate", place,
              "object id " + std::to_string(node.ObjectId) + " is " + placeOf[node.ObjectId] +
                  "'s too");
    } else {
      placeOf[node.ObjectId] = place;
    }
    // Pivot points are indexed by object id, so each id must be below their count.
    if (!Names(node.ObjectId, model.PivotPoints.size())) {
      out.Add("pivot-missing", place,
              OutOfRange("object id", node.ObjectId, model.PivotPoints.size()) + " pivot points");
    }
  });
  ForEachNodeRecord(model, [&](const char* kind, const auto& record) {
    const TNode& node = record.Node;
    if (node.Parent == -1) return;
    const std::string place = NodePlace(kind, node);
    if (byId.count(node.Parent) == 0) {
      out.Add("node-parent-out-of-range", place,
              "parent " + std::to_string(node.Parent) + " is no node's object id");
      return;
    }
    // Up the chain: a cycle brings the walk back to a node already passed.
    std::set<int32_t> passed{node.ObjectId};
    // Stops at a root (-1), at an id no node has, or at an id already passed; only a walk that
    // returns to the starting node reports, so with A->B->A both A and B report, while C whose
    // parent is A reaches the loop silently.
    for (int32_t up = node.Parent; up != -1;) {
      if (!passed.insert(up).second) {
        if (up == node.ObjectId) {
          out.Add("node-parent-cycle", place, "its parents lead back to it");
        }
        return;
      }
      const auto found = byId.find(up);
      // A parent id no node has is reported in that node's own visit, which tests its parent
      // against byId.
      if (found == byId.end()) return;
      up = found->second->Parent;
    }
  });
}

}  // namespace tarkel
