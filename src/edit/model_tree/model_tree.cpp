#include "edit/model_tree/model_tree.h"

#include <algorithm>
#include <unordered_map>

namespace tarkel {

namespace {

template <class T>
const T* At(const std::vector<T>& items, int32_t index) {
  if (index < 0 || static_cast<std::size_t>(index) >= items.size()) return nullptr;
  return &items[static_cast<std::size_t>(index)];
}

int32_t CountOf(std::size_t size) {
  return static_cast<int32_t>(size);
}

ModelEntry Leaf(ModelEntryKind kind, int32_t index, int32_t number, std::string name = {},
                int32_t value = 0) {
  return {{kind, index, -1}, number, std::move(name), value, {}};
}

std::string TextureFileName(const Model& model, const TLayer& layer) {
  const TTexture* texture = At(model.Textures, layer.TextureID);
  return texture == nullptr ? std::string() : BareFileName(texture->Image);
}

std::string MaterialFileName(const Model& model, int32_t material) {
  const TMaterial* record = At(model.Materials, material);
  if (record == nullptr || record->Layers.empty()) return {};
  return TextureFileName(model, record->Layers.front());
}

// A section whose count is its number of entries.
ModelEntry Section(ModelSection section, std::vector<ModelEntry> children) {
  const int32_t count = CountOf(children.size());
  ModelEntry entry = Leaf(ModelEntryKind::Section, static_cast<int32_t>(section), count);
  entry.Children = std::move(children);
  return entry;
}

// A node of any kind, in the order the tree lists siblings.
struct NodeItem {
  ModelEntryKind Kind;
  int32_t Index;
  const TNode* Header;
};

template <class T>
void AddNodes(std::vector<NodeItem>& items, ModelEntryKind kind, const std::vector<T>& records) {
  for (std::size_t i = 0; i < records.size(); ++i) {
    items.push_back({kind, static_cast<int32_t>(i), &records[i].Node});
  }
}

std::vector<NodeItem> AllNodes(const Model& model) {
  std::vector<NodeItem> items;
  AddNodes(items, ModelEntryKind::Bone, model.Bones);
  AddNodes(items, ModelEntryKind::Helper, model.Helpers);
  AddNodes(items, ModelEntryKind::Attachment, model.Attachments);
  AddNodes(items, ModelEntryKind::Light, model.Lights);
  AddNodes(items, ModelEntryKind::ParticleEmitter, model.ParticleEmitters);
  AddNodes(items, ModelEntryKind::ParticleEmitter2, model.ParticleEmitters2);
  AddNodes(items, ModelEntryKind::RibbonEmitter, model.RibbonEmitters);
  AddNodes(items, ModelEntryKind::PopcornEmitter, model.PopcornEmitters);
  AddNodes(items, ModelEntryKind::EventObject, model.EventObjects);
  AddNodes(items, ModelEntryKind::CollisionShape, model.CollisionShapes);
  return items;
}

// The node section: the hierarchy, walked without recursion: a damaged file may chain its
// nodes deeper than the stack allows (the entries' own nesting is bounded by
// kMaxNodeDepth).
ModelEntry NodeSection(const Model& model) {
  const std::vector<NodeItem> items = AllNodes(model);
  const std::size_t count = items.size();
  // A repeated ObjectId names the first node that carries it.
  std::unordered_map<int32_t, std::size_t> byId;
  for (std::size_t i = 0; i < count; ++i) byId.emplace(items[i].Header->ObjectId, i);
  constexpr std::size_t kTop = static_cast<std::size_t>(-1);
  std::vector<std::size_t> parentOf(count, kTop);
  std::vector<std::vector<std::size_t>> children(count);
  for (std::size_t i = 0; i < count; ++i) {
    const int32_t parent = items[i].Header->Parent;
    const auto found = parent < 0 ? byId.end() : byId.find(parent);
    if (found != byId.end() && found->second != i) {
      parentOf[i] = found->second;
      children[found->second].push_back(i);
    }
  }
  // Walk from the roots first; whatever they do not reach hangs in a cycle,
  // whose first node then stands at the top, or below the deepest level.
  std::vector<bool> placed(count);
  std::vector<std::size_t> treeParent(count, kTop);
  std::vector<std::size_t> preorder;
  preorder.reserve(count);
  std::vector<int32_t> depth(count, 1);
  const auto walkFrom = [&](std::size_t top) {
    std::vector<std::size_t> stack{top};
    placed[top] = true;
    while (!stack.empty()) {
      const std::size_t at = stack.back();
      stack.pop_back();
      preorder.push_back(at);
      if (depth[at] == kMaxNodeDepth) continue;
      for (auto child = children[at].rbegin(); child != children[at].rend(); ++child) {
        if (placed[*child]) continue;
        placed[*child] = true;
        treeParent[*child] = at;
        depth[*child] = depth[at] + 1;
        stack.push_back(*child);
      }
    }
  };
  for (std::size_t i = 0; i < count; ++i) {
    if (parentOf[i] == kTop) walkFrom(i);
  }
  for (std::size_t i = 0; i < count; ++i) {
    if (!placed[i]) walkFrom(i);
  }
  // Children complete before their parent when the walk is read backwards;
  // each list then holds its entries last first.
  std::vector<ModelEntry> entries(count);
  for (std::size_t i = 0; i < count; ++i) {
    entries[i] =
        Leaf(items[i].Kind, items[i].Index, items[i].Header->ObjectId, items[i].Header->Name);
  }
  std::vector<ModelEntry> tops;
  for (auto at = preorder.rbegin(); at != preorder.rend(); ++at) {
    ModelEntry& entry = entries[*at];
    std::reverse(entry.Children.begin(), entry.Children.end());
    if (treeParent[*at] == kTop) {
      tops.push_back(std::move(entry));
    } else {
      entries[treeParent[*at]].Children.push_back(std::move(entry));
    }
  }
  std::reverse(tops.begin(), tops.end());
  ModelEntry section = Section(ModelSection::Nodes, std::move(tops));
  section.Number = CountOf(count);
  return section;
}

}  // namespace

std::string GeosetFileName(const Model& model, int32_t geoset) {
  const TGeoset* record = At(model.Geosets, geoset);
  return record == nullptr ? std::string() : MaterialFileName(model, record->MaterialID);
}

std::string BareFileName(const std::string& path) {
  const std::size_t slash = path.find_last_of("\\/");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::vector<ModelEntry> BuildModelTree(const Model& model) {
  std::vector<ModelEntry> sections;
  std::vector<ModelEntry> list;
  for (std::size_t i = 0; i < model.Sequences.size(); ++i) {
    const auto index = static_cast<int32_t>(i);
    list.push_back(Leaf(ModelEntryKind::Sequence, index, index + 1, model.Sequences[i].Name));
  }
  sections.push_back(Section(ModelSection::Sequences, std::move(list)));
  list.clear();
  for (std::size_t i = 0; i < model.GlobalSequences.size(); ++i) {
    const auto index = static_cast<int32_t>(i);
    list.push_back(
        Leaf(ModelEntryKind::GlobalSequence, index, index + 1, {}, model.GlobalSequences[i]));
  }
  sections.push_back(Section(ModelSection::GlobalSequences, std::move(list)));
  list.clear();
  for (std::size_t i = 0; i < model.Textures.size(); ++i) {
    const auto index = static_cast<int32_t>(i);
    const TTexture& texture = model.Textures[i];
    list.push_back(
        Leaf(ModelEntryKind::Texture, index, index + 1, texture.Image, texture.ReplaceableId));
  }
  sections.push_back(Section(ModelSection::Textures, std::move(list)));
  list.clear();
  for (std::size_t i = 0; i < model.Materials.size(); ++i) {
    const auto index = static_cast<int32_t>(i);
    ModelEntry material =
        Leaf(ModelEntryKind::Material, index, index + 1, MaterialFileName(model, index));
    const std::vector<TLayer>& layers = model.Materials[i].Layers;
    for (std::size_t l = 0; l < layers.size(); ++l) {
      const auto layer = static_cast<int32_t>(l);
      ModelEntry entry =
          Leaf(ModelEntryKind::Layer, index, layer + 1, TextureFileName(model, layers[l]));
      entry.Id.Layer = layer;
      material.Children.push_back(std::move(entry));
    }
    list.push_back(std::move(material));
  }
  sections.push_back(Section(ModelSection::Materials, std::move(list)));
  list.clear();
  for (std::size_t i = 0; i < model.TextureAnims.size(); ++i) {
    const auto index = static_cast<int32_t>(i);
    list.push_back(Leaf(ModelEntryKind::TextureAnim, index, index + 1));
  }
  sections.push_back(Section(ModelSection::TextureAnims, std::move(list)));
  list.clear();
  for (std::size_t i = 0; i < model.Geosets.size(); ++i) {
    const auto index = static_cast<int32_t>(i);
    list.push_back(Leaf(ModelEntryKind::Geoset, index, index + 1, GeosetFileName(model, index)));
  }
  sections.push_back(Section(ModelSection::Geosets, std::move(list)));
  list.clear();
  for (std::size_t i = 0; i < model.GeosetAnims.size(); ++i) {
    const auto index = static_cast<int32_t>(i);
    const int32_t geoset = model.GeosetAnims[i].GeosetId;
    const int32_t shown = At(model.Geosets, geoset) != nullptr ? geoset + 1 : 0;
    list.push_back(Leaf(ModelEntryKind::GeosetAnim, index, index + 1, {}, shown));
  }
  sections.push_back(Section(ModelSection::GeosetAnims, std::move(list)));
  sections.push_back(NodeSection(model));
  list.clear();
  for (std::size_t i = 0; i < model.Cameras.size(); ++i) {
    const auto index = static_cast<int32_t>(i);
    list.push_back(Leaf(ModelEntryKind::Camera, index, index + 1, model.Cameras[i].Name));
  }
  sections.push_back(Section(ModelSection::Cameras, std::move(list)));
  return sections;
}

ModelEntryId EntryOfNode(NodeRef node) {
  return {node.Helper ? ModelEntryKind::Helper : ModelEntryKind::Bone, node.Index, -1};
}

std::optional<NodeRef> NodeOfEntry(const ModelEntryId& id) {
  if (id.Kind == ModelEntryKind::Bone) return NodeRef{false, id.Index};
  if (id.Kind == ModelEntryKind::Helper) return NodeRef{true, id.Index};
  return std::nullopt;
}

}  // namespace tarkel
