/*
 * Lists, for one node or camera entry, the editable fields of its record as slots: each slot pairs
 * a field with a member variant holding pointers into the model, plus its range, choice table or
 * reference count and a read-only mark. SlotList builds the list in a fixed order per record kind;
 * EntrySlots picks the record from the entry's kind and index; FindPropertySlot takes the first
 * slot of a field. The remaining functions only inspect a slot (its track, bounds, how many
 * numbers it takes) or map between entry ids, node handles and the command-line words of fields.
 * Because slots point into the model's record and pivot arrays, a list is meant to be used before
 * those arrays change.
 */
#include "edit/model_tree/property_slots.h"

#include <cmath>
#include <type_traits>

namespace tarkel {

namespace {

// Keyword and value pairs for a choice field. ChoiceKeyword scans them in order and returns the
// first keyword whose value matches.
constexpr PropertyChoice kLayerFilters[] = {
    {"None", kFilterNone},         {"Transparent", kFilterTransparent},
    {"Blend", kFilterBlend},       {"Additive", kFilterAdditive},
    {"Modulate", kFilterModulate}, {"Modulate2x", kFilterModulate2x},
    {"AddAlpha", kFilterAddAlpha},
};
// Emitter filters have their own constants, apart from the layer filters above, even where the
// keywords are the same.
constexpr PropertyChoice kEmitterFilters[] = {
    {"Blend", kEmitterBlend},       {"Additive", kEmitterAdditive},
    {"Modulate", kEmitterModulate}, {"Modulate2x", kEmitterModulate2x},
    {"AlphaKey", kEmitterAlphaKey},
};
constexpr PropertyChoice kLightTypes[] = {
    {"Omnidirectional", kLightOmnidirectional},
    {"Directional", kLightDirectional},
    {"Ambient", kLightAmbient},
};
constexpr PropertyChoice kShapes[] = {
    {"Sphere", kShapeSphere},
    {"Box", kShapeBox},
    {"Plane", kShapePlane},
    {"Cylinder", kShapeCylinder},
};
// The three keywords map straight onto 0, 1 and 2, the numbers stored in the emitter's HeadOrTail.
constexpr PropertyChoice kHeadOrTail[] = {{"Head", 0}, {"Tail", 1}, {"Both", 2}};

constexpr RealRange kAny{};
// The upper end is the largest float, which SlotBounds reports as unbounded, so this range reads
// as 0 up to infinity.
constexpr RealRange kNotNegative{0, std::numeric_limits<float>::max()};
// Colours and alpha are fractions of full.
constexpr RealRange kFraction{0, 1};
// A camera's field of view in radians: a sliver above nothing up to a half
// turn, past which no projection exists.
constexpr RealRange kFieldOfView{0.01f, 3.1415926f};
// Left to WholeRange's defaults, like kAny is left to RealRange's.
constexpr WholeRange kAnyWhole{};
// The int32 maximum at the top is reported as open by SlotBounds, so a count shows as 0 and up.
constexpr WholeRange kCount{0, std::numeric_limits<int32_t>::max()};
// Texture grids have at least one cell each way.
constexpr WholeRange kCells{1, std::numeric_limits<int32_t>::max()};

// Narrows a container size to the int32 used by Reference counts and by the pivot check in Header.
int32_t CountOf(std::size_t size) {
  return static_cast<int32_t>(size);
}

// Collects slots in the order they are added. That order is both what EntrySlots returns and what
// FindPropertySlot searches, so if a field were added twice, only its first slot would ever be
// found.
class SlotList {
 public:
  explicit SlotList(Model& model) : model_(model) {}

  // Member must be one of the alternatives of PropertySlot's member variant. readOnly marks a slot
  // that is shown but refused as ReadOnly on edit.
  template <class Member>
  void Add(PropertyField field, Member member, bool readOnly = false) {
    slots_.push_back({field, member, readOnly});
  }
  void Flag(PropertyField field, bool& value) { Add(field, slot::Flag{&value}); }
  void Real(PropertyField field, float& value, RealRange range = kAny) {
    Add(field, slot::Real{&value, range});
  }
  void Whole(PropertyField field, int32_t& value, WholeRange range = kAnyWhole) {
    Add(field, slot::Whole{&value, range});
  }
  // A value-or-track property: the flag says whether the value is static. When it is not,
  // SlotTrack reads the float itself as the track number.
  void Held(PropertyField field, float& value, bool& isStatic, RealRange range = kAny) {
    Add(field, slot::HeldReal{&value, &isStatic, range});
  }
  // Colours always take the fraction range, so each of the three parts must lie in 0..1.
  void HeldColor(PropertyField field, Vec3& value, bool& isStatic) {
    Add(field, slot::HeldVector{&value, &isStatic, kFraction});
  }
  void Track(PropertyField field, int32_t& track) { Add(field, slot::Track{&track}); }
  void Choice(PropertyField field, int32_t& value, std::span<const PropertyChoice> choices) {
    Add(field, slot::Choice{&value, choices});
  }

  // Fields shared by every node kind. They are added first, so each node's list opens with name,
  // object id, parent and pivot, in that order, before the kind's own fields.
  void Header(NodeKind kind, int32_t index, TNode& node) {
    const NodeHandle handle{kind, index};
    Add(PropertyField::Name, slot::NodeName{&node.Name, handle});
    // The object id is shown but never edited here.
    Add(PropertyField::ObjectId, slot::Whole{&node.ObjectId, kAnyWhole}, true);
    Add(PropertyField::Parent, slot::Parent{&node.Parent, handle});
    // The pivot is the model's PivotPoints entry at the node's object id. Example: object id 5
    // with three pivots gives no pivot, so the slot carries a null pointer and is read-only,
    // rather than pointing past the array.
    const bool hasPivot = node.ObjectId >= 0 && node.ObjectId < CountOf(model_.PivotPoints.size());
    Add(PropertyField::PivotPoint,
        slot::Vector{
            hasPivot ? &model_.PivotPoints[static_cast<std::size_t>(node.ObjectId)] : nullptr,
            kAny},
        !hasPivot);
    Flag(PropertyField::Billboarded, node.Billboarded);
    Flag(PropertyField::BillboardedLockX, node.BillboardedLockX);
    Flag(PropertyField::BillboardedLockY, node.BillboardedLockY);
    Flag(PropertyField::BillboardedLockZ, node.BillboardedLockZ);
    Flag(PropertyField::CameraAnchored, node.CameraAnchored);
    Flag(PropertyField::DontInheritTranslation, node.DontInheritTranslation);
    Flag(PropertyField::DontInheritRotation, node.DontInheritRotation);
    Flag(PropertyField::DontInheritScaling, node.DontInheritScaling);
    Track(PropertyField::Translation, node.TranslationTrack);
    Track(PropertyField::Rotation, node.RotationTrack);
    Track(PropertyField::Scaling, node.ScalingTrack);
  }

  // Serves both bones and helpers, which share the TBone record; kind tells the header's handle
  // which array the node lives in.
  void Bone(int32_t index, TBone& bone, NodeKind kind) {
    Header(kind, index, bone.Node);
    // Geoset and geoset-anim references are counted against the model's arrays and both are added
    // read-only.
    Add(PropertyField::Geoset,
        slot::Reference{&bone.GeosetId, CountOf(model_.Geosets.size()), true, true}, true);
    Add(PropertyField::GeosetAnim,
        slot::Reference{&bone.GeosetAnimId, CountOf(model_.GeosetAnims.size()), true}, true);
    Track(PropertyField::Visibility, bone.VisibilityTrack);
  }

  void Light(int32_t index, TLight& light) {
    Header(NodeKind::Light, index, light.Node);
    Choice(PropertyField::LightType, light.LightType, kLightTypes);
    // Attenuation, intensity and their ambient counterparts may not go below 0; they may be
    // animated, in which case the value is a track number.
    Held(PropertyField::AttenuationStart, light.AttenuationStart, light.AttenuationStartStatic,
         kNotNegative);
    Held(PropertyField::AttenuationEnd, light.AttenuationEnd, light.AttenuationEndStatic,
         kNotNegative);
    HeldColor(PropertyField::Color, light.Color, light.ColorStatic);
    Held(PropertyField::Intensity, light.Intensity, light.IntensityStatic, kNotNegative);
    HeldColor(PropertyField::AmbientColor, light.AmbColor, light.AmbColorStatic);
    Held(PropertyField::AmbientIntensity, light.AmbIntensity, light.AmbIntensityStatic,
         kNotNegative);
    Track(PropertyField::Visibility, light.VisibilityTrack);
  }

  // The attachment id is a whole number from 0; the path is free text with no check.
  void Attachment(int32_t index, TAttachment& attachment) {
    Header(NodeKind::Attachment, index, attachment.Node);
    Whole(PropertyField::AttachmentId, attachment.AttachmentID, kCount);
    Add(PropertyField::Path, slot::Text{&attachment.Path});
    Track(PropertyField::Visibility, attachment.VisibilityTrack);
  }

  void Emitter(int32_t index, TParticleEmitter& emitter) {
    Header(NodeKind::ParticleEmitter, index, emitter.Node);
    Flag(PropertyField::UsesModel, emitter.EmitterUsesMDL);
    Add(PropertyField::Path, slot::Text{&emitter.Path});
    Held(PropertyField::EmissionRate, emitter.EmissionRate, emitter.EmissionRateStatic,
         kNotNegative);
    // Gravity, longitude, latitude and initial velocity have no range, so any finite number
    // passes.
    Held(PropertyField::Gravity, emitter.Gravity, emitter.GravityStatic);
    Held(PropertyField::Longitude, emitter.Longitude, emitter.LongitudeStatic);
    Held(PropertyField::Latitude, emitter.Latitude, emitter.LatitudeStatic);
    Held(PropertyField::LifeSpan, emitter.LifeSpan, emitter.LifeSpanStatic, kNotNegative);
    Held(PropertyField::InitialVelocity, emitter.InitVelocity, emitter.InitVelocityStatic);
    Track(PropertyField::Visibility, emitter.VisibilityTrack);
  }

  // Unlike the first emitter kind, life span here is a plain number that can never be animated,
  // and the tail and grid fields are fixed values.
  void Emitter2(int32_t index, TParticleEmitter2& emitter) {
    Header(NodeKind::ParticleEmitter2, index, emitter.Node);
    Held(PropertyField::Speed, emitter.Speed, emitter.SpeedStatic);
    Held(PropertyField::Variation, emitter.Variation, emitter.VariationStatic, kNotNegative);
    Held(PropertyField::Latitude, emitter.Latitude, emitter.LatitudeStatic);
    Held(PropertyField::Gravity, emitter.Gravity, emitter.GravityStatic);
    Held(PropertyField::EmissionRate, emitter.EmissionRate, emitter.EmissionRateStatic,
         kNotNegative);
    Held(PropertyField::Width, emitter.Width, emitter.WidthStatic, kNotNegative);
    Held(PropertyField::Length, emitter.Length, emitter.LengthStatic, kNotNegative);
    Real(PropertyField::LifeSpan, emitter.LifeSpan, kNotNegative);
    Choice(PropertyField::FilterMode, emitter.FilterMode, kEmitterFilters);
    // Rows and columns of the texture grid take the kCells range, so 0 is refused as OutOfRange.
    Whole(PropertyField::Rows, emitter.Rows, kCells);
    Whole(PropertyField::Columns, emitter.Columns, kCells);
    Choice(PropertyField::HeadOrTail, emitter.HeadOrTail, kHeadOrTail);
    Real(PropertyField::TailLength, emitter.TailLength, kNotNegative);
    // The texture is counted against the model's textures and is editable, unlike the geoset
    // references on bones.
    Add(PropertyField::Texture,
        slot::Reference{&emitter.TextureID, CountOf(model_.Textures.size()), false});
    Whole(PropertyField::ReplaceableId, emitter.ReplaceableId, kCount);
    Whole(PropertyField::PriorityPlane, emitter.PriorityPlane);
    Flag(PropertyField::Squirt, emitter.Squirt);
    Flag(PropertyField::LineEmitter, emitter.LineEmitter);
    Flag(PropertyField::ModelSpace, emitter.ModelSpace);
    Flag(PropertyField::XYQuad, emitter.XYQuad);
    Flag(PropertyField::SortPrimsFarZ, emitter.SortPrimsFarZ);
    Flag(PropertyField::Unshaded, emitter.Unshaded);
    Flag(PropertyField::Unfogged, emitter.Unfogged);
    Track(PropertyField::Visibility, emitter.VisibilityTrack);
  }

  void Popcorn(int32_t index, TPopcornEmitter& emitter) {
    Header(NodeKind::PopcornEmitter, index, emitter.Node);
    Add(PropertyField::Path, slot::Text{&emitter.Path});
    Held(PropertyField::EmissionRate, emitter.EmissionRate, emitter.EmissionRateStatic,
         kNotNegative);
    Held(PropertyField::LifeSpan, emitter.LifeSpan, emitter.LifeSpanStatic, kNotNegative);
    Held(PropertyField::Speed, emitter.Speed, emitter.SpeedStatic);
    HeldColor(PropertyField::Color, emitter.Color, emitter.ColorStatic);
    // Alpha is a fraction of full, from 0 to 1.
    Held(PropertyField::Alpha, emitter.Alpha, emitter.AlphaStatic, kFraction);
    Whole(PropertyField::ReplaceableId, emitter.ReplaceableId, kCount);
    Flag(PropertyField::SortPrimsFarZ, emitter.SortPrimsFarZ);
    Flag(PropertyField::Unshaded, emitter.Unshaded);
    Flag(PropertyField::Unfogged, emitter.Unfogged);
    Track(PropertyField::Visibility, emitter.VisibilityTrack);
  }

  void Ribbon(int32_t index, TRibbonEmitter& ribbon) {
    Header(NodeKind::RibbonEmitter, index, ribbon.Node);
    Held(PropertyField::HeightAbove, ribbon.HeightAbove, ribbon.HeightAboveStatic);
    Held(PropertyField::HeightBelow, ribbon.HeightBelow, ribbon.HeightBelowStatic);
    Held(PropertyField::Alpha, ribbon.Alpha, ribbon.AlphaStatic, kFraction);
    HeldColor(PropertyField::Color, ribbon.Color, ribbon.ColorStatic);
    // The texture slot is the one value-or-track whole number. When it is animated, SlotTrack
    // returns the stored number as the track as it stands, without rounding.
    Add(PropertyField::TextureSlot,
        slot::HeldWhole{&ribbon.TextureSlot, &ribbon.TextureSlotStatic, kCount});
    // On a ribbon, emission rate is a plain whole count and gravity and life span are plain
    // numbers; on the emitters above they are value-or-track.
    Whole(PropertyField::EmissionRate, ribbon.EmissionRate, kCount);
    Real(PropertyField::LifeSpan, ribbon.LifeSpan, kNotNegative);
    Real(PropertyField::Gravity, ribbon.Gravity);
    Whole(PropertyField::Rows, ribbon.Rows, kCells);
    Whole(PropertyField::Columns, ribbon.Columns, kCells);
    Add(PropertyField::Material,
        slot::Reference{&ribbon.MaterialID, CountOf(model_.Materials.size()), false});
    Track(PropertyField::Visibility, ribbon.VisibilityTrack);
  }

  // Events carry no visibility track; their frames and global sequence are the only fields beyond
  // the header.
  void Event(int32_t index, TEventObject& event) {
    Header(NodeKind::EventObject, index, event.Node);
    Add(PropertyField::EventTrack, slot::Frames{&event.EventFrames});
    Add(PropertyField::GlobalSequence,
        slot::Reference{&event.GlobalSeqId, CountOf(model_.GlobalSequences.size()), true});
  }

  void Shape(int32_t index, TCollisionShape& shape) {
    Header(NodeKind::CollisionShape, index, shape.Node);
    Choice(PropertyField::ShapeKind, shape.ShapeType, kShapes);
    // The vertices slot also points at the shape kind, so how many numbers it takes follows the
    // kind (SlotNumberCount).
    Add(PropertyField::ShapeVertices, slot::ShapeVertices{&shape.Vertices, &shape.ShapeType});
    Add(PropertyField::BoundsRadius, slot::Radius{&shape.BoundsRadius});
  }

  // Cameras get no header. Their name is plain text, with none of the node-name checks, and they
  // have no object id, parent or pivot.
  void Camera(TCamera& camera) {
    Add(PropertyField::Name, slot::Text{&camera.Name});
    Add(PropertyField::Position, slot::Vector{&camera.Position, kAny});
    Track(PropertyField::Translation, camera.TranslationTrack);
    Track(PropertyField::Rotation, camera.RotationTrack);
    Add(PropertyField::Target, slot::Vector{&camera.TargetPosition, kAny});
    Track(PropertyField::TargetTranslation, camera.TargetTranslationTrack);
    // Field of view is refused outside kFieldOfView; near and far clip only need to be 0 or more,
    // with no check of one against the other.
    Real(PropertyField::FieldOfView, camera.FieldOfView, kFieldOfView);
    Real(PropertyField::NearClip, camera.NearClip, kNotNegative);
    Real(PropertyField::FarClip, camera.FarClip, kNotNegative);
  }

  // Moves the list out, leaving this SlotList empty; call it once, after the record's fields are
  // added.
  std::vector<PropertySlot> Take() { return std::move(slots_); }

 private:
  Model& model_;
  std::vector<PropertySlot> slots_;
};

// Runs `add(index, record)` on the record at the entry's index, when there
// is one.
template <class T, class Add>
void SlotsOf(std::vector<T>& records, int32_t index, Add add) {
  // An index outside the array adds nothing, so EntrySlots returns an empty list and
  // FindPropertySlot finds no field.
  if (index >= 0 && static_cast<std::size_t>(index) < records.size()) {
    add(index, records[static_cast<std::size_t>(index)]);
  }
}

}  // namespace

// Each call builds a fresh list. Entry kinds not handled below give an empty list.
std::vector<PropertySlot> EntrySlots(Model& model, const ModelEntryId& id) {
  SlotList slots(model);
  switch (id.Kind) {
    case ModelEntryKind::Bone:
      SlotsOf(model.Bones, id.Index,
              [&](int32_t i, TBone& bone) { slots.Bone(i, bone, NodeKind::Bone); });
      break;
    case ModelEntryKind::Helper:
      SlotsOf(model.Helpers, id.Index,
              [&](int32_t i, TBone& helper) { slots.Bone(i, helper, NodeKind::Helper); });
      break;
    case ModelEntryKind::Attachment:
      SlotsOf(model.Attachments, id.Index,
              [&](int32_t i, TAttachment& record) { slots.Attachment(i, record); });
      break;
    case ModelEntryKind::Light:
      SlotsOf(model.Lights, id.Index, [&](int32_t i, TLight& record) { slots.Light(i, record); });
      break;
    case ModelEntryKind::ParticleEmitter:
      SlotsOf(model.ParticleEmitters, id.Index,
              [&](int32_t i, TParticleEmitter& record) { slots.Emitter(i, record); });
      break;
    case ModelEntryKind::ParticleEmitter2:
      SlotsOf(model.ParticleEmitters2, id.Index,
              [&](int32_t i, TParticleEmitter2& record) { slots.Emitter2(i, record); });
      break;
    case ModelEntryKind::RibbonEmitter:
      SlotsOf(model.RibbonEmitters, id.Index,
              [&](int32_t i, TRibbonEmitter& record) { slots.Ribbon(i, record); });
      break;
    case ModelEntryKind::PopcornEmitter:
      SlotsOf(model.PopcornEmitters, id.Index,
              [&](int32_t i, TPopcornEmitter& record) { slots.Popcorn(i, record); });
      break;
    case ModelEntryKind::EventObject:
      SlotsOf(model.EventObjects, id.Index,
              [&](int32_t i, TEventObject& record) { slots.Event(i, record); });
      break;
    case ModelEntryKind::CollisionShape:
      SlotsOf(model.CollisionShapes, id.Index,
              [&](int32_t i, TCollisionShape& record) { slots.Shape(i, record); });
      break;
    case ModelEntryKind::Camera:
      // Camera slots do not need the index, since there is no node handle to build.
      SlotsOf(model.Cameras, id.Index, [&](int32_t, TCamera& record) { slots.Camera(record); });
      break;
    default:
      break;
  }
  return slots.Take();
}

std::vector<PropertySlot> EntrySlots(const Model& model, const ModelEntryId& id) {
  // The slots only point at members; the caller promises to read alone.
  return EntrySlots(const_cast<Model&>(model), id);
}

// Builds the entry's whole list and returns a copy of the first slot of that field. The copy keeps
// pointing into the model, so it is valid as long as the list would be.
std::optional<PropertySlot> FindPropertySlot(Model& model, const ModelEntryId& id,
                                             PropertyField field) {
  for (PropertySlot& slot : EntrySlots(model, id)) {
    if (slot.Field == field) return slot;
  }
  return std::nullopt;
}

std::optional<PropertySlot> FindPropertySlot(const Model& model, const ModelEntryId& id,
                                             PropertyField field) {
  return FindPropertySlot(const_cast<Model&>(model), id, field);
}

// Gives the track that supplies a property's value, or nothing when the value is static or no
// track is set.
std::optional<int32_t> SlotTrack(const PropertySlot& slot) {
  // An animated held number stores its track number in the float itself. Example: 3.0 gives track
  // 3, and 2.6 rounds to 3; NaN or infinity gives no track.
  const auto held = [](float value, const bool* isStatic) -> std::optional<int32_t> {
    if (*isStatic || !std::isfinite(value)) return std::nullopt;
    return static_cast<int32_t>(std::lround(value));
  };
  if (const auto* track = std::get_if<slot::Track>(&slot.Member)) {
    // A negative track number means the property has no track.
    if (*track->Value < 0) return std::nullopt;
    return *track->Value;
  }
  if (const auto* real = std::get_if<slot::HeldReal>(&slot.Member)) {
    return held(*real->Value, real->Static);
  }
  if (const auto* vector = std::get_if<slot::HeldVector>(&slot.Member)) {
    // For a held vector, the track number is kept in the x part.
    return held(vector->Value->x, vector->Static);
  }
  if (const auto* whole = std::get_if<slot::HeldWhole>(&slot.Member)) {
    if (*whole->Static) return std::nullopt;
    return *whole->Value;
  }
  return std::nullopt;
}

// Only these four kinds can be keyed. Every other slot takes a value alone.
bool IsAnimatable(const PropertySlot& slot) {
  return std::holds_alternative<slot::Track>(slot.Member) ||
         std::holds_alternative<slot::HeldReal>(slot.Member) ||
         std::holds_alternative<slot::HeldVector>(slot.Member) ||
         std::holds_alternative<slot::HeldWhole>(slot.Member);
}

// True only for slots that have a Static flag and have it cleared. Track-only slots have no flag,
// so they always give false here even when a track is set.
bool IsHeldAnimated(const PropertySlot& slot) {
  return std::visit(
      [](const auto& member) {
        if constexpr (requires { member.Static; }) {
          return !*member.Static;
        } else {
          return false;
        }
      },
      slot.Member);
}

// Gives the numeric limits a slot takes, with open ends as infinity, or nothing for slots that are
// not ranged numbers, references or radii.
std::optional<NumberBounds> SlotBounds(const PropertySlot& slot) {
  constexpr double kUnbounded = std::numeric_limits<double>::infinity();
  const auto end = [](auto value, double unbounded) {
    using Limits = std::numeric_limits<decltype(value)>;
    // An end equal to its type's largest or lowest value counts as open. Example: kNotNegative
    // gives 0 to +infinity, and kCells gives 1 to +infinity.
    const bool open = value == Limits::max() || value == Limits::lowest();
    return open ? unbounded : static_cast<double>(value);
  };
  return std::visit(
      [&](const auto& member) -> std::optional<NumberBounds> {
        using Member = std::decay_t<decltype(member)>;
        if constexpr (requires { member.Range.Min; }) {
          return NumberBounds{end(member.Range.Min, -kUnbounded),
                              end(member.Range.Max, kUnbounded)};
        } else if constexpr (std::is_same_v<Member, slot::Reference>) {
          // References are numbered from 1, as the window shows them. Example: with four textures
          // the bounds are 1 to 4.
          return NumberBounds{1, static_cast<double>(member.Count)};
        } else if constexpr (std::is_same_v<Member, slot::Radius>) {
          // A radius is any number from 0 up.
          return NumberBounds{0, kUnbounded};
        } else {
          return std::nullopt;
        }
      },
      slot.Member);
}

// Example: a sphere shape takes 3 numbers and every other kind takes 6; vectors take 3; anything
// else takes 1.
std::size_t SlotNumberCount(const PropertySlot& slot) {
  if (const auto* vertices = std::get_if<slot::ShapeVertices>(&slot.Member)) {
    return 3 * ShapeVertexCount(*vertices->Shape);
  }
  const bool vector = std::holds_alternative<slot::Vector>(slot.Member) ||
                      std::holds_alternative<slot::HeldVector>(slot.Member);
  return vector ? 3 : 1;
}

// A value that has no entry in the table gives nothing rather than a keyword.
std::optional<std::string_view> ChoiceKeyword(std::span<const PropertyChoice> choices,
                                              int32_t value) {
  for (const PropertyChoice& choice : choices) {
    if (choice.Value == value) return choice.Keyword;
  }
  return std::nullopt;
}

std::span<const PropertyChoice> LayerFilterChoices() {
  return kLayerFilters;
}
std::span<const PropertyChoice> EmitterFilterChoices() {
  return kEmitterFilters;
}
std::span<const PropertyChoice> LightTypeChoices() {
  return kLightTypes;
}
std::span<const PropertyChoice> ShapeChoices() {
  return kShapes;
}
std::span<const PropertyChoice> HeadOrTailChoices() {
  return kHeadOrTail;
}

// Any kind other than a sphere, including a value that is not in kShapes, counts as two vertices.
std::size_t ShapeVertexCount(int32_t shape) {
  return shape == kShapeSphere ? 1 : 2;
}

// Maps node entry kinds to the node handle with the same index. Cameras and all other kinds are
// not nodes and give nothing.
std::optional<NodeHandle> EntryNode(const ModelEntryId& id) {
  switch (id.Kind) {
    case ModelEntryKind::Bone:
      return NodeHandle{NodeKind::Bone, id.Index};
    case ModelEntryKind::Helper:
      return NodeHandle{NodeKind::Helper, id.Index};
    case ModelEntryKind::Attachment:
      return NodeHandle{NodeKind::Attachment, id.Index};
    case ModelEntryKind::Light:
      return NodeHandle{NodeKind::Light, id.Index};
    case ModelEntryKind::ParticleEmitter:
      return NodeHandle{NodeKind::ParticleEmitter, id.Index};
    case ModelEntryKind::ParticleEmitter2:
      return NodeHandle{NodeKind::ParticleEmitter2, id.Index};
    case ModelEntryKind::RibbonEmitter:
      return NodeHandle{NodeKind::RibbonEmitter, id.Index};
    case ModelEntryKind::PopcornEmitter:
      return NodeHandle{NodeKind::PopcornEmitter, id.Index};
    case ModelEntryKind::EventObject:
      return NodeHandle{NodeKind::EventObject, id.Index};
    case ModelEntryKind::CollisionShape:
      return NodeHandle{NodeKind::CollisionShape, id.Index};
    default:
      return std::nullopt;
  }
}

// Inverts EntryNode by trying each entry kind from Bone through CollisionShape in enum order and
// taking the first whose node kind matches. A node kind none of them maps to gives a
// default-constructed entry.
ModelEntryId NodeEntry(NodeHandle node) {
  for (int kind = static_cast<int>(ModelEntryKind::Bone);
       kind <= static_cast<int>(ModelEntryKind::CollisionShape); ++kind) {
    const ModelEntryId entry{static_cast<ModelEntryKind>(kind), node.Index, -1};
    const std::optional<NodeHandle> named = EntryNode(entry);
    if (named && named->Kind == node.Kind) return entry;
  }
  return {};
}

// Nodes are searched first, so a node wins over a camera with the same name. Among cameras, the
// lowest index wins.
std::optional<ModelEntryId> EntryNamed(const Model& model, std::string_view name) {
  if (const std::optional<NodeHandle> node = NodeNamedAnyKind(model, name)) return NodeEntry(*node);
  for (std::size_t i = 0; i < model.Cameras.size(); ++i) {
    if (model.Cameras[i].Name == name) {
      return ModelEntryId{ModelEntryKind::Camera, static_cast<int32_t>(i), -1};
    }
  }
  return std::nullopt;
}

// The command-line word for each field. The switch has no default, so the compiler can flag a
// field left out; a value outside the enum falls through to an empty view.
std::string_view PropertyWord(PropertyField field) {
  switch (field) {
    case PropertyField::Name:
      return "name";
    case PropertyField::Path:
      return "path";
    case PropertyField::Visibility:
      return "visibility";
    case PropertyField::Color:
      return "color";
    case PropertyField::Alpha:
      return "alpha";
    case PropertyField::Gravity:
      return "gravity";
    case PropertyField::LifeSpan:
      return "life-span";
    case PropertyField::EmissionRate:
      return "emission-rate";
    case PropertyField::Latitude:
      return "latitude";
    case PropertyField::Rows:
      return "rows";
    case PropertyField::Columns:
      return "columns";
    case PropertyField::FilterMode:
      return "filter-mode";
    case PropertyField::PriorityPlane:
      return "priority-plane";
    case PropertyField::SortPrimsFarZ:
      return "sort-far-z";
    case PropertyField::Unshaded:
      return "unshaded";
    case PropertyField::Unfogged:
      return "unfogged";
    case PropertyField::Material:
      return "material";
    case PropertyField::Texture:
      return "texture";
    case PropertyField::TextureAnim:
      return "texture-anim";
    case PropertyField::Translation:
      return "translation";
    case PropertyField::Rotation:
      return "rotation";
    case PropertyField::Scaling:
      return "scaling";
    case PropertyField::IntervalStart:
      return "interval-start";
    case PropertyField::IntervalEnd:
      return "interval-end";
    case PropertyField::NonLooping:
      return "non-looping";
    case PropertyField::Rarity:
      return "rarity";
    case PropertyField::MoveSpeed:
      return "move-speed";
    case PropertyField::Duration:
      return "duration";
    case PropertyField::ReplaceableId:
      return "replaceable-id";
    case PropertyField::WrapWidth:
      return "wrap-width";
    case PropertyField::WrapHeight:
      return "wrap-height";
    case PropertyField::ConstantColor:
      return "constant-color";
    case PropertyField::FullResolution:
      return "full-resolution";
    case PropertyField::LayerCount:
      return "layer-count";
    case PropertyField::TwoSided:
      return "two-sided";
    case PropertyField::SphereEnvMap:
      return "sphere-env-map";
    case PropertyField::NoDepthTest:
      return "no-depth-test";
    case PropertyField::NoDepthSet:
      return "no-depth-set";
    case PropertyField::CoordId:
      return "coord-id";
    case PropertyField::VertexCount:
      return "vertex-count";
    case PropertyField::TriangleCount:
      return "triangle-count";
    case PropertyField::SelectionGroup:
      return "selection-group";
    case PropertyField::Unselectable:
      return "unselectable";
    case PropertyField::Geoset:
      return "geoset";
    case PropertyField::DropShadow:
      return "drop-shadow";
    case PropertyField::ObjectId:
      return "object-id";
    case PropertyField::Parent:
      return "parent";
    case PropertyField::PivotPoint:
      return "pivot";
    case PropertyField::Billboarded:
      return "billboarded";
    case PropertyField::BillboardedLockX:
      return "billboarded-lock-x";
    case PropertyField::BillboardedLockY:
      return "billboarded-lock-y";
    case PropertyField::BillboardedLockZ:
      return "billboarded-lock-z";
    case PropertyField::CameraAnchored:
      return "camera-anchored";
    case PropertyField::DontInheritTranslation:
      return "dont-inherit-translation";
    case PropertyField::DontInheritRotation:
      return "dont-inherit-rotation";
    case PropertyField::DontInheritScaling:
      return "dont-inherit-scaling";
    case PropertyField::GeosetAnim:
      return "geoset-anim";
    case PropertyField::AttachmentId:
      return "attachment-id";
    case PropertyField::LightType:
      return "light-type";
    case PropertyField::AttenuationStart:
      return "attenuation-start";
    case PropertyField::AttenuationEnd:
      return "attenuation-end";
    case PropertyField::Intensity:
      return "intensity";
    case PropertyField::AmbientColor:
      return "ambient-color";
    case PropertyField::AmbientIntensity:
      return "ambient-intensity";
    case PropertyField::UsesModel:
      return "uses-model";
    case PropertyField::Longitude:
      return "longitude";
    case PropertyField::InitialVelocity:
      return "initial-velocity";
    case PropertyField::Speed:
      return "speed";
    case PropertyField::Variation:
      return "variation";
    case PropertyField::Width:
      return "width";
    case PropertyField::Length:
      return "length";
    case PropertyField::Squirt:
      return "squirt";
    case PropertyField::LineEmitter:
      return "line-emitter";
    case PropertyField::ModelSpace:
      return "model-space";
    case PropertyField::XYQuad:
      return "xy-quad";
    case PropertyField::HeadOrTail:
      return "head-or-tail";
    case PropertyField::TailLength:
      return "tail-length";
    case PropertyField::HeightAbove:
      return "height-above";
    case PropertyField::HeightBelow:
      return "height-below";
    case PropertyField::TextureSlot:
      return "texture-slot";
    case PropertyField::EventTrack:
      return "event-track";
    case PropertyField::GlobalSequence:
      return "global-sequence";
    case PropertyField::ShapeKind:
      return "shape";
    case PropertyField::ShapeVertices:
      return "vertices";
    case PropertyField::BoundsRadius:
      return "radius";
    case PropertyField::Position:
      return "position";
    case PropertyField::Target:
      return "target";
    case PropertyField::TargetTranslation:
      return "target-translation";
    case PropertyField::FieldOfView:
      return "field-of-view";
    case PropertyField::NearClip:
      return "near-clip";
    case PropertyField::FarClip:
      return "far-clip";
  }
  return {};
}

std::optional<PropertyField> PropertyFieldOfWord(std::string_view word) {
  // FarClip is the last field.
  for (int i = 0; i <= static_cast<int>(PropertyField::FarClip); ++i) {
    // Fields are tried in enum order and the first whose word matches is returned; an unknown
    // word, including one that matches no field at all, gives nothing.
    const auto field = static_cast<PropertyField>(i);
    if (PropertyWord(field) == word) return field;
  }
  return std::nullopt;
}

}  // namespace tarkel
