#include "edit/model_tree/entry_properties.h"

#include <variant>

#include "edit/model_tree/property_slots.h"
#include "edit/number_text.h"

namespace tarkel {

namespace {

constexpr int kShownDigits = 7;  // a float's precision

template <class T>
const T* At(const std::vector<T>& items, int32_t index) {
  if (index < 0 || static_cast<std::size_t>(index) >= items.size()) return nullptr;
  return &items[static_cast<std::size_t>(index)];
}

// Choices are shown by their MDL keywords, the names modders know them by.
std::string ChoiceText(std::span<const PropertyChoice> choices, int32_t value) {
  if (const std::optional<std::string_view> keyword = ChoiceKeyword(choices, value)) {
    return std::string(*keyword);
  }
  return std::to_string(value);
}

class Rows {
 public:
  explicit Rows(const Model& model) : model_(model) {}

  void Text(PropertyField field, std::string text) {
    rows_.push_back({field, PropertyKind::Text, std::move(text), false});
  }
  void Real(PropertyField field, double value) {
    rows_.push_back({field, PropertyKind::Number, FormatGeneral(value, kShownDigits), false});
  }
  void Whole(PropertyField field, int64_t value) { Numbers(field, std::to_string(value)); }
  void Numbers(PropertyField field, std::string text) {
    rows_.push_back({field, PropertyKind::Number, std::move(text), false});
  }
  void Flag(PropertyField field, bool on) { rows_.push_back({field, PropertyKind::Flag, {}, on}); }
  void None(PropertyField field) { rows_.push_back({field, PropertyKind::None, {}, false}); }
  void Animated(PropertyField field) {
    rows_.push_back({field, PropertyKind::Animated, {}, false});
  }
  void Vector(PropertyField field, const Vec3& value) {
    std::string text;
    for (std::size_t axis = 0; axis < 3; ++axis) {
      if (axis > 0) text += ' ';
      text += FormatGeneral(value[axis], kShownDigits);
    }
    Numbers(field, std::move(text));
  }
  // A property that is a track or nothing.
  void Track(PropertyField field, int32_t track) {
    if (At(model_.Controllers, track) != nullptr) {
      Animated(field);
    } else {
      None(field);
    }
  }
  // A value-or-track property: while not static the value holds the track's
  // index.
  void Value(PropertyField field, float value, bool isStatic) {
    if (isStatic) {
      Real(field, value);
    } else {
      Animated(field);
    }
  }
  void ColorValue(PropertyField field, const Vec3& value, bool isStatic) {
    if (isStatic) {
      Vector(field, value);
    } else {
      Animated(field);
    }
  }
  // A 0-based index shown as the window numbers it, from 1.
  void Numbered(PropertyField field, int32_t index) {
    if (index < 0) {
      None(field);
    } else {
      Whole(field, int64_t{index} + 1);
    }
  }

  // A node's or camera's field, as its slot holds it.
  void Slot(const PropertySlot& slot) {
    std::visit([&](const auto& member) { Member(slot.Field, member); }, slot.Member);
  }

  std::vector<PropertyRow> Take() { return std::move(rows_); }

 private:
  void Member(PropertyField field, const slot::Text& text) { Text(field, *text.Value); }
  void Member(PropertyField field, const slot::NodeName& name) { Text(field, *name.Value); }
  void Member(PropertyField field, const slot::Parent& parent) {
    if (*parent.Value < 0) {
      None(field);
    } else {
      Whole(field, *parent.Value);
    }
  }
  void Member(PropertyField field, const slot::Whole& whole) { Whole(field, *whole.Value); }
  void Member(PropertyField field, const slot::Real& real) { Real(field, *real.Value); }
  void Member(PropertyField field, const slot::Vector& vector) {
    if (vector.Value == nullptr) {
      None(field);
    } else {
      Vector(field, *vector.Value);
    }
  }
  void Member(PropertyField field, const slot::Flag& flag) { Flag(field, *flag.Value); }
  void Member(PropertyField field, const slot::Choice& choice) {
    Text(field, ChoiceText(choice.Choices, *choice.Value));
  }
  void Member(PropertyField field, const slot::Reference& reference) {
    if (reference.Multiple && *reference.Value == kGeosetIdMultiple) {
      Text(field, "Multiple");
    } else {
      Numbered(field, *reference.Value);
    }
  }
  void Member(PropertyField field, const slot::Track& track) { Track(field, *track.Value); }
  void Member(PropertyField field, const slot::HeldReal& held) {
    Value(field, *held.Value, *held.Static);
  }
  void Member(PropertyField field, const slot::HeldVector& held) {
    ColorValue(field, *held.Value, *held.Static);
  }
  void Member(PropertyField field, const slot::HeldWhole& held) {
    if (*held.Static) {
      Whole(field, *held.Value);
    } else {
      Animated(field);
    }
  }
  void Member(PropertyField field, const slot::Frames& frames) {
    std::string text;
    for (const int32_t frame : *frames.Value) {
      if (!text.empty()) text += ' ';
      text += std::to_string(frame);
    }
    if (text.empty()) {
      None(field);
    } else {
      Numbers(field, std::move(text));
    }
  }
  void Member(PropertyField field, const slot::ShapeVertices& vertices) {
    for (const Vec3& vertex : *vertices.Value) Vector(field, vertex);
  }
  void Member(PropertyField field, const slot::Radius& radius) {
    if (*radius.Value < 0) {
      None(field);
    } else {
      Real(field, *radius.Value);
    }
  }

  const Model& model_;
  std::vector<PropertyRow> rows_;
};

void SequenceRows(Rows& rows, const TSequence& sequence) {
  rows.Text(PropertyField::Name, sequence.Name);
  rows.Whole(PropertyField::IntervalStart, sequence.IntervalStart);
  rows.Whole(PropertyField::IntervalEnd, sequence.IntervalEnd);
  rows.Flag(PropertyField::NonLooping, sequence.NonLooping);
  rows.Real(PropertyField::Rarity, sequence.Rarity);
  rows.Real(PropertyField::MoveSpeed, sequence.MoveSpeed);
}

void TextureRows(Rows& rows, const TTexture& texture) {
  rows.Text(PropertyField::Path, texture.Image);
  rows.Whole(PropertyField::ReplaceableId, texture.ReplaceableId);
  rows.Flag(PropertyField::WrapWidth, texture.WrapWidth);
  rows.Flag(PropertyField::WrapHeight, texture.WrapHeight);
}

void MaterialRows(Rows& rows, const TMaterial& material) {
  rows.Whole(PropertyField::PriorityPlane, material.PriorityPlane);
  rows.Flag(PropertyField::ConstantColor, material.ConstantColor);
  rows.Flag(PropertyField::SortPrimsFarZ, material.SortPrimsFarZ);
  rows.Flag(PropertyField::FullResolution, material.FullResolution);
  rows.Whole(PropertyField::LayerCount, static_cast<int64_t>(material.Layers.size()));
}

void LayerRows(Rows& rows, const TLayer& layer) {
  rows.Text(PropertyField::FilterMode, ChoiceText(LayerFilterChoices(), layer.FilterMode));
  if (layer.TextureTrack >= 0) {
    rows.Track(PropertyField::Texture, layer.TextureTrack);
  } else {
    rows.Numbered(PropertyField::Texture, layer.TextureID);
  }
  if (layer.AlphaTrack >= 0) {
    rows.Track(PropertyField::Alpha, layer.AlphaTrack);
  } else {
    rows.Real(PropertyField::Alpha, layer.Alpha);
  }
  rows.Numbered(PropertyField::TextureAnim, layer.TVertexAnimId);
  rows.Whole(PropertyField::CoordId, layer.CoordId);
  rows.Flag(PropertyField::Unshaded, layer.Unshaded);
  rows.Flag(PropertyField::TwoSided, layer.TwoSided);
  rows.Flag(PropertyField::Unfogged, layer.Unfogged);
  rows.Flag(PropertyField::SphereEnvMap, layer.SphereEnvMap);
  rows.Flag(PropertyField::NoDepthTest, layer.NoDepthTest);
  rows.Flag(PropertyField::NoDepthSet, layer.NoDepthSet);
}

void GeosetRows(Rows& rows, const TGeoset& geoset) {
  std::size_t corners = 0;
  for (const TFace& face : geoset.Faces) corners += face.size();
  rows.Whole(PropertyField::VertexCount, static_cast<int64_t>(geoset.Vertices.size()));
  rows.Whole(PropertyField::TriangleCount, static_cast<int64_t>(corners / 3));
  rows.Numbered(PropertyField::Material, geoset.MaterialID);
  rows.Whole(PropertyField::SelectionGroup, geoset.SelectionGroup);
  rows.Flag(PropertyField::Unselectable, geoset.Unselectable);
}

void GeosetAnimRows(Rows& rows, const TGeosetAnim& anim) {
  rows.Numbered(PropertyField::Geoset, anim.GeosetId);
  rows.Value(PropertyField::Alpha, anim.Alpha, anim.AlphaStatic);
  if (anim.ColorGiven) {
    rows.ColorValue(PropertyField::Color, anim.Color, anim.ColorStatic);
  } else {
    rows.None(PropertyField::Color);
  }
  rows.Flag(PropertyField::DropShadow, anim.DropShadow);
}

void TextureAnimRows(Rows& rows, const TTextureAnim& anim) {
  rows.Track(PropertyField::Translation, anim.TranslationTrack);
  rows.Track(PropertyField::Rotation, anim.RotationTrack);
  rows.Track(PropertyField::Scaling, anim.ScalingTrack);
}

// Runs `add` on the record at the entry's index, when there is one.
template <class T, class Add>
void RowsOf(Rows& rows, const std::vector<T>& records, int32_t index, Add add) {
  if (const T* record = At(records, index)) add(rows, *record);
}

}  // namespace

std::vector<PropertyRow> EntryProperties(const Model& model, const ModelEntryId& id) {
  Rows rows(model);
  switch (id.Kind) {
    case ModelEntryKind::Section:
      break;
    case ModelEntryKind::Sequence:
      RowsOf(rows, model.Sequences, id.Index, SequenceRows);
      break;
    case ModelEntryKind::GlobalSequence:
      if (const int32_t* duration = At(model.GlobalSequences, id.Index)) {
        rows.Whole(PropertyField::Duration, *duration);
      }
      break;
    case ModelEntryKind::Texture:
      RowsOf(rows, model.Textures, id.Index, TextureRows);
      break;
    case ModelEntryKind::Material:
      RowsOf(rows, model.Materials, id.Index, MaterialRows);
      break;
    case ModelEntryKind::Layer:
      if (const TMaterial* material = At(model.Materials, id.Index)) {
        RowsOf(rows, material->Layers, id.Layer, LayerRows);
      }
      break;
    case ModelEntryKind::TextureAnim:
      RowsOf(rows, model.TextureAnims, id.Index, TextureAnimRows);
      break;
    case ModelEntryKind::Geoset:
      RowsOf(rows, model.Geosets, id.Index, GeosetRows);
      break;
    case ModelEntryKind::GeosetAnim:
      RowsOf(rows, model.GeosetAnims, id.Index, GeosetAnimRows);
      break;
    case ModelEntryKind::Bone:
    case ModelEntryKind::Helper:
    case ModelEntryKind::Attachment:
    case ModelEntryKind::Light:
    case ModelEntryKind::ParticleEmitter:
    case ModelEntryKind::ParticleEmitter2:
    case ModelEntryKind::RibbonEmitter:
    case ModelEntryKind::PopcornEmitter:
    case ModelEntryKind::EventObject:
    case ModelEntryKind::CollisionShape:
    case ModelEntryKind::Camera:
      for (const PropertySlot& slot : EntrySlots(model, id)) rows.Slot(slot);
      break;
  }
  return rows.Take();
}

}  // namespace tarkel
