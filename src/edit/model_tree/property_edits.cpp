#include "edit/model_tree/property_edits.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "edit/nodes/node_edits.h"
#include "edit/number_text.h"

namespace tarkel {

namespace {

using Outcome = std::optional<PropertyRefusal>;

// What a field's text asks for: the write, or that the value is already
// that.
struct Change {
  bool Same = true;
  std::function<void()> Write;
};

template <class T>
Change WriteValue(T* member, T value) {
  if (*member == value) return {};
  return {false, [member, value = std::move(value)] { *member = value; }};
}

// The numbers of a vector or list: apart by spaces or commas, within
// optional braces, as MDL writes them.
std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  const auto separator = [](char c) {
    return c == ' ' || c == '\t' || c == ',' || c == '{' || c == '}';
  };
  while (at < text.size()) {
    while (at < text.size() && separator(text[at])) ++at;
    std::size_t end = at;
    while (end < text.size() && !separator(text[end])) ++end;
    if (end > at) words.push_back(text.substr(at, end - at));
    at = end;
  }
  return words;
}

std::string_view Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool SameWord(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

Outcome ReadReal(std::string_view word, RealRange range, float& value) {
  const std::optional<float> typed = ParseNumberText(word);
  if (!typed) return PropertyRefusal::NotANumber;
  if (!std::isfinite(*typed) || *typed < range.Min || *typed > range.Max) {
    return PropertyRefusal::OutOfRange;
  }
  value = *typed;
  return std::nullopt;
}

Outcome ReadWhole(std::string_view word, WholeRange range, int32_t& value) {
  if (!IsNumberText(word)) return PropertyRefusal::NotANumber;
  // "7." and "7.0" are whole; "7.5" is not.
  const std::size_t point = word.find('.');
  if (point != std::string_view::npos &&
      word.find_first_not_of('0', point + 1) != std::string_view::npos) {
    return PropertyRefusal::NotWhole;
  }
  const std::optional<int64_t> typed = TypedWholeNumber(word);
  if (!typed) return PropertyRefusal::NotANumber;
  if (*typed < range.Min || *typed > range.Max) return PropertyRefusal::OutOfRange;
  value = static_cast<int32_t>(*typed);
  return std::nullopt;
}

Outcome ReadVector(std::string_view text, RealRange range, Vec3& value) {
  const std::vector<std::string_view> words = Words(text);
  if (words.size() != 3) return PropertyRefusal::WrongCount;
  for (std::size_t axis = 0; axis < 3; ++axis) {
    if (Outcome refused = ReadReal(words[axis], range, value[axis])) return refused;
  }
  return std::nullopt;
}

Outcome ReadFlag(std::string_view text, bool& value) {
  static constexpr std::string_view kOn[] = {"1", "on", "true", "yes"};
  static constexpr std::string_view kOff[] = {"0", "off", "false", "no"};
  const std::string_view word = Trimmed(text);
  for (std::size_t i = 0; i < std::size(kOn); ++i) {
    if (SameWord(word, kOn[i]) || SameWord(word, kOff[i])) {
      value = SameWord(word, kOn[i]);
      return std::nullopt;
    }
  }
  return PropertyRefusal::NotAFlag;
}

Outcome ReadChoice(std::string_view text, std::span<const PropertyChoice> choices, int32_t& value) {
  const std::string_view word = Trimmed(text);
  for (const PropertyChoice& choice : choices) {
    if (SameWord(word, choice.Keyword)) {
      value = choice.Value;
      return std::nullopt;
    }
  }
  int32_t number = 0;
  if (!ReadWhole(word, WholeRange{}, number) && ChoiceKeyword(choices, number)) {
    value = number;
    return std::nullopt;
  }
  return PropertyRefusal::UnknownChoice;
}

// The change a field's text asks for, by the kind of its member.
class Reader {
 public:
  Reader(Model& model, const ModelEntryId& id, PropertyField field, std::string_view text)
      : model_(model), id_(id), field_(field), text_(text) {}

  Outcome operator()(const slot::Text& text) {
    change_ = WriteValue(text.Value, std::string(text_));
    return std::nullopt;
  }
  Outcome operator()(const slot::Whole& whole) {
    int32_t value = 0;
    if (Outcome refused = ReadWhole(Trimmed(text_), whole.Range, value)) return refused;
    change_ = WriteValue(whole.Value, value);
    return std::nullopt;
  }
  Outcome operator()(const slot::Real& real) {
    float value = 0;
    if (Outcome refused = ReadReal(Trimmed(text_), real.Range, value)) return refused;
    change_ = WriteValue(real.Value, value);
    return std::nullopt;
  }
  Outcome operator()(const slot::Vector& vector) {
    if (vector.Value == nullptr) return PropertyRefusal::ReadOnly;
    Vec3 value;
    if (Outcome refused = ReadVector(text_, vector.Range, value)) return refused;
    change_ = WriteValue(vector.Value, value);
    return std::nullopt;
  }
  Outcome operator()(const slot::Flag& flag) {
    bool value = false;
    if (Outcome refused = ReadFlag(text_, value)) return refused;
    change_ = WriteValue(flag.Value, value);
    return std::nullopt;
  }
  Outcome operator()(const slot::Choice& choice) {
    int32_t value = 0;
    if (Outcome refused = ReadChoice(text_, choice.Choices, value)) return refused;
    change_ = WriteValue(choice.Value, value);
    if (field_ == PropertyField::ShapeKind && !change_.Same) FitShapeVertices(value);
    return std::nullopt;
  }
  Outcome operator()(const slot::Reference& reference) {
    const std::string_view word = Trimmed(text_);
    if (word.empty()) {
      if (!reference.NoneAllowed) return PropertyRefusal::NoSuchItem;
      change_ = WriteValue(reference.Value, int32_t{-1});
      return std::nullopt;
    }
    int32_t number = 0;
    if (Outcome refused = ReadWhole(word, WholeRange{}, number)) return refused;
    if (number < 1 || number > reference.Count) return PropertyRefusal::NoSuchItem;
    change_ = WriteValue(reference.Value, number - 1);
    return std::nullopt;
  }
  Outcome operator()(const slot::Track&) { return PropertyRefusal::TrackOnly; }
  Outcome operator()(const slot::HeldReal& held) {
    if (!*held.Static) return PropertyRefusal::Animated;
    return (*this)(slot::Real{held.Value, held.Range});
  }
  Outcome operator()(const slot::HeldVector& held) {
    if (!*held.Static) return PropertyRefusal::Animated;
    return (*this)(slot::Vector{held.Value, held.Range});
  }
  Outcome operator()(const slot::HeldWhole& held) {
    if (!*held.Static) return PropertyRefusal::Animated;
    return (*this)(slot::Whole{held.Value, held.Range});
  }
  Outcome operator()(const slot::Frames& frames) {
    std::vector<int32_t> value;
    for (const std::string_view word : Words(text_)) {
      int32_t frame = 0;
      if (Outcome refused = ReadWhole(word, WholeRange{}, frame)) return refused;
      if (frame < 0 || (!value.empty() && frame <= value.back())) {
        return PropertyRefusal::NotIncreasing;
      }
      value.push_back(frame);
    }
    change_ = WriteValue(frames.Value, std::move(value));
    return std::nullopt;
  }
  Outcome operator()(const slot::ShapeVertices& vertices) {
    const std::vector<std::string_view> words = Words(text_);
    const std::size_t count = ShapeVertexCount(*vertices.Shape);
    if (words.size() != 3 * count) return PropertyRefusal::WrongCount;
    std::vector<Vec3> value(count);
    for (std::size_t i = 0; i < words.size(); ++i) {
      if (Outcome refused = ReadReal(words[i], RealRange{}, value[i / 3][i % 3])) return refused;
    }
    change_ = WriteValue(vertices.Value, std::move(value));
    return std::nullopt;
  }
  Outcome operator()(const slot::Radius& radius) {
    const std::string_view word = Trimmed(text_);
    float value = -1;
    if (!word.empty()) {
      if (Outcome refused = ReadReal(word, RealRange{0, RealRange{}.Max}, value)) return refused;
    }
    change_ = WriteValue(radius.Value, value);
    return std::nullopt;
  }
  // Names and parents go through the node commands instead.
  Outcome operator()(const slot::NodeName&) { return PropertyRefusal::ReadOnly; }
  Outcome operator()(const slot::Parent&) { return PropertyRefusal::ReadOnly; }

  Change Take() { return std::move(change_); }

 private:
  // A shape that changes kind keeps its first vertex; a kind of two takes
  // it twice until the user moves the second.
  void FitShapeVertices(int32_t shape) {
    const std::optional<PropertySlot> vertices =
        FindPropertySlot(model_, id_, PropertyField::ShapeVertices);
    if (!vertices) return;
    std::vector<Vec3>* members = std::get<slot::ShapeVertices>(vertices->Member).Value;
    std::vector<Vec3> fitted = *members;
    if (fitted.empty()) fitted.emplace_back();
    fitted.resize(ShapeVertexCount(shape), fitted.front());
    change_.Write = [write = std::move(change_.Write), members, fitted] {
      write();
      *members = fitted;
    };
  }

  Model& model_;
  const ModelEntryId& id_;
  PropertyField field_;
  std::string_view text_;
  Change change_;
};

PropertyEditResult Refused(PropertyRefusal refusal) {
  return {refusal, std::nullopt};
}

PropertyEditResult FromNodeEdit(NodeEditResult result) {
  if (result.Step) return {std::nullopt, UndoStep(std::move(*result.Step))};
  if (!result.Refusal) return {};
  switch (*result.Refusal) {
    case NodeRefusal::Unchanged:
      return {};
    case NodeRefusal::Busy:
      return Refused(PropertyRefusal::Busy);
    case NodeRefusal::NoSuchParent:
      return Refused(PropertyRefusal::NoSuchParent);
    case NodeRefusal::EmptyName:
      return Refused(PropertyRefusal::EmptyName);
    case NodeRefusal::NameTaken:
      return Refused(PropertyRefusal::NameTaken);
    case NodeRefusal::ParentCycle:
      return Refused(PropertyRefusal::ParentCycle);
    case NodeRefusal::NoSuchNode:
    case NodeRefusal::NoParentForVertices:
      break;
  }
  return Refused(PropertyRefusal::NoSuchEntry);
}

// A node's name first (names are what nodes are known by), then an object
// id; empty or -1 for none.
Outcome ReadParent(const Model& model, std::string_view text, std::optional<NodeHandle>& parent) {
  if (const std::optional<NodeHandle> named = NodeNamedAnyKind(model, text)) {
    parent = named;
    return std::nullopt;
  }
  const std::string_view word = Trimmed(text);
  parent.reset();
  if (word.empty()) return std::nullopt;
  int32_t id = 0;
  if (ReadWhole(word, WholeRange{}, id)) return PropertyRefusal::NoSuchParent;
  if (id == -1) return std::nullopt;
  parent = NodeWithObjectId(model, id);
  if (!parent) return PropertyRefusal::NoSuchParent;
  return std::nullopt;
}

// The part of the model an edit of the entry's fields changes, as it is.
UndoStep Before(const Model& model, const ModelEntryId& id) {
  if (id.Kind == ModelEntryKind::Camera) {
    return CameraStep{id.Index, model.Cameras[static_cast<std::size_t>(id.Index)]};
  }
  // Every node with the pivots: a pivot is the model's, not the record's.
  return NodesBefore(model, false);
}

}  // namespace

PropertyEditResult SetProperty(Model& model, const ModelEntryId& id, PropertyField field,
                               std::string_view text) {
  const std::vector<PropertySlot> slots = EntrySlots(model, id);
  if (slots.empty()) return Refused(PropertyRefusal::NoSuchEntry);
  const auto slot = std::find_if(slots.begin(), slots.end(),
                                 [&](const PropertySlot& s) { return s.Field == field; });
  if (slot == slots.end()) return Refused(PropertyRefusal::NoSuchField);
  if (slot->ReadOnly) return Refused(PropertyRefusal::ReadOnly);
  if (const auto* name = std::get_if<slot::NodeName>(&slot->Member)) {
    return FromNodeEdit(RenameNode(model, name->Node, std::string(text)));
  }
  if (const auto* parent = std::get_if<slot::Parent>(&slot->Member)) {
    std::optional<NodeHandle> above;
    if (Outcome refused = ReadParent(model, text, above)) return Refused(*refused);
    return FromNodeEdit(ReparentNode(model, parent->Node, above));
  }
  Reader reader(model, id, field, text);
  if (Outcome refused = std::visit(reader, slot->Member)) return Refused(*refused);
  Change change = reader.Take();
  if (change.Same) return {};
  UndoStep step = Before(model, id);
  change.Write();
  return {std::nullopt, std::move(step)};
}

}  // namespace tarkel
