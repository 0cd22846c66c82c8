#include "cli/model_tree_text.h"

#include <string>

#include "cli/edit_arguments.h"
#include "edit/model_tree/model_tree.h"

namespace tarkel::cli {

namespace {

const char* SectionWords(ModelSection section) {
  switch (section) {
    case ModelSection::Sequences:
      return "sequences";
    case ModelSection::GlobalSequences:
      return "global sequences";
    case ModelSection::Textures:
      return "textures";
    case ModelSection::Materials:
      return "materials";
    case ModelSection::TextureAnims:
      return "texture animations";
    case ModelSection::Geosets:
      return "geosets";
    case ModelSection::GeosetAnims:
      return "geoset animations";
    case ModelSection::Nodes:
      return "nodes";
    case ModelSection::Cameras:
      return "cameras";
  }
  return "";
}

// Node kinds lead their lines; other entries start with their number.
const char* NodeWord(ModelEntryKind kind) {
  switch (kind) {
    case ModelEntryKind::Bone:
      return "bone";
    case ModelEntryKind::Helper:
      return "helper";
    case ModelEntryKind::Attachment:
      return "attachment";
    case ModelEntryKind::Light:
      return "light";
    case ModelEntryKind::ParticleEmitter:
      return "emitter";
    case ModelEntryKind::ParticleEmitter2:
      return "emitter2";
    case ModelEntryKind::RibbonEmitter:
      return "ribbon";
    case ModelEntryKind::PopcornEmitter:
      return "popcorn";
    case ModelEntryKind::EventObject:
      return "event";
    case ModelEntryKind::CollisionShape:
      return "collision";
    default:
      return nullptr;
  }
}

std::string EntryLine(const ModelEntry& entry) {
  const std::string quoted = entry.Name.empty() ? std::string() : ' ' + Quoted(entry.Name);
  const std::string number = std::to_string(entry.Number);
  switch (entry.Id.Kind) {
    case ModelEntryKind::Section:
      return SectionWords(static_cast<ModelSection>(entry.Id.Index)) + (' ' + number);
    case ModelEntryKind::GlobalSequence:
      return number + ' ' + std::to_string(entry.Value);
    case ModelEntryKind::Texture:
      if (entry.Name.empty()) return number + " replaceable " + std::to_string(entry.Value);
      return number + quoted;
    case ModelEntryKind::Layer:
      return "layer " + number + quoted;
    case ModelEntryKind::GeosetAnim:
      return number + " geoset " + (entry.Value > 0 ? std::to_string(entry.Value) : "none");
    default:
      break;
  }
  if (const char* word = NodeWord(entry.Id.Kind)) return word + (' ' + number) + quoted;
  return number + quoted;
}

// Depth first without recursion (the builder bounds the depth, this keeps
// the printing as flat as the building).
void PrintEntries(const std::vector<ModelEntry>& top, std::ostream& out) {
  struct Pending {
    const ModelEntry* Entry;
    std::size_t Depth;
  };
  std::vector<Pending> stack;
  for (auto entry = top.rbegin(); entry != top.rend(); ++entry) stack.push_back({&*entry, 0});
  bool first = true;
  while (!stack.empty()) {
    const Pending at = stack.back();
    stack.pop_back();
    if (!first) out << '\n';
    first = false;
    out << std::string(at.Depth * 2, ' ') << EntryLine(*at.Entry);
    const std::vector<ModelEntry>& children = at.Entry->Children;
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
      stack.push_back({&*child, at.Depth + 1});
    }
  }
}

}  // namespace

void PrintTree(const Editor& editor, std::ostream& out) {
  PrintEntries(BuildModelTree(editor.GetModel()), out);
}

}  // namespace tarkel::cli
