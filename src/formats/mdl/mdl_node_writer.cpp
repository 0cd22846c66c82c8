// The node sections of an MDL file: bones, lights, helpers, attachments,
// pivot points, emitters, cameras, event objects and collision shapes, and
// the face effects and bind pose after them.
//
// An optional line is left out only when its value is the one the reader
// assumes for a missing line, so every value read comes back when written.

#include <bit>
#include <cmath>

#include "formats/mdl/mdl_write_parts.h"

namespace tarkel {

namespace {

constexpr float kNotGivenLarge = -1000000.0f;  // the marker of absent emitter and camera values

// Each kind's tracks in the order MDX files usually hold them: a node's
// transforms first, as they stand in its header (a bone's header holds its
// visibility too).
constexpr std::string_view kBoneTrackWords[] = {"Translation ", "Rotation ", "Scaling ",
                                                "Visibility "};
constexpr UsualTrackOrder kBoneTracks{kBoneTrackWords};
constexpr UsualTrackOrder kNodeTracks{kBoneTrackWords, 3};
constexpr std::string_view kLightTrackWords[] = {
    "Translation ", "Rotation ",   "Scaling ", "AttenuationStart ", "AttenuationEnd ",
    "Intensity ",   "Visibility ", "Color ",   "AmbColor ",         "AmbIntensity "};
constexpr UsualTrackOrder kLightTracks{kLightTrackWords, 3};
constexpr std::string_view kEmitterTrackWords[] = {"Translation ",  "Rotation ",  "Scaling ",
                                                   "EmissionRate ", "Gravity ",   "Longitude ",
                                                   "Latitude ",     "Visibility "};
constexpr UsualTrackOrder kEmitterTracks{kEmitterTrackWords, 3};
constexpr std::string_view kEmitter2TrackWords[] = {
    "Translation ", "Rotation ",     "Scaling ",    "Speed ",  "Variation ", "Latitude ",
    "Gravity ",     "EmissionRate ", "Visibility ", "Length ", "Width "};
constexpr UsualTrackOrder kEmitter2Tracks{kEmitter2TrackWords, 3};
constexpr std::string_view kRibbonTrackWords[] = {"Translation ", "Rotation ",    "Scaling ",
                                                  "HeightAbove ", "HeightBelow ", "Alpha ",
                                                  "Color ",       "TextureSlot ", "Visibility "};
constexpr UsualTrackOrder kRibbonTracks{kRibbonTrackWords, 3};
constexpr std::string_view kPopcornTrackWords[] = {"Translation ", "Rotation ", "Scaling ",
                                                   "Alpha ",       "Color ",    "EmissionRate ",
                                                   "LifeSpan ",    "Speed ",    "Visibility "};
constexpr UsualTrackOrder kPopcornTracks{kPopcornTrackWords, 3};
constexpr std::string_view kCameraTrackWords[] = {"Translation ", "Rotation "};
constexpr UsualTrackOrder kCameraTracks{kCameraTrackWords};

// The filter mode line of a second-generation emitter; none for a mode
// without a word (the reader then assumes Blend).
std::string_view Emitter2FilterWord(int32_t mode) {
  switch (mode) {
    case kEmitterBlend:
      return "\tBlend,";
    case kEmitterAdditive:
      return "\tAdditive,";
    case kEmitterModulate:
      return "\tModulate,";
    case kEmitterModulate2x:
      return "\tModulate2x,";
    case kEmitterAlphaKey:
      return "\tAlphaKey,";
    default:
      return {};
  }
}

std::string_view CollisionShapeWord(int32_t shapeType) {
  switch (shapeType) {
    case kShapeBox:
      return "\tBox,";
    case kShapePlane:
      return "\tPlane,";
    case kShapeCylinder:
      return "\tCylinder,";
    default:
      return "\tSphere,";
  }
}

// The lines of the node header. Each kind writes those it has, in its own
// places among its other lines.

// A light writes its ObjectId line even for none.
enum class ObjectIdLine { kWhenGiven, kAlways };

void WriteIdentity(MdlTextSink& out, const TNode& node,
                   ObjectIdLine objectId = ObjectIdLine::kWhenGiven) {
  if (node.ObjectId != -1 || objectId == ObjectIdLine::kAlways) {
    out.Put("\tObjectId ").Int(node.ObjectId).Put(",").EndLine();
  }
  if (node.Parent != -1) out.Put("\tParent ").Int(node.Parent).Put(",").EndLine();
}

void WriteBillboardFlags(MdlTextSink& out, const TNode& node) {
  if (node.BillboardedLockZ) out.Put("\tBillboardedLockZ,").EndLine();
  if (node.BillboardedLockY) out.Put("\tBillboardedLockY,").EndLine();
  if (node.BillboardedLockX) out.Put("\tBillboardedLockX,").EndLine();
  if (node.Billboarded) out.Put("\tBillboarded,").EndLine();
  if (node.CameraAnchored) out.Put("\tCameraAnchored,").EndLine();
}

void WriteDontInherit(MdlTextSink& out, const TNode& node) {
  if (!node.DontInheritRotation && !node.DontInheritTranslation && !node.DontInheritScaling) return;
  out.Put("\tDontInherit { ");
  const char* separator = "";
  if (node.DontInheritRotation) out.Put("Rotation"), separator = ", ";
  if (node.DontInheritTranslation) out.Put(separator).Put("Translation"), separator = ", ";
  if (node.DontInheritScaling) out.Put(separator).Put("Scaling");
  out.Put(" },").EndLine();
}

void WriteTransformTracks(const MdlWriter& writer, const TNode& node) {
  writer.WriteTrack(node.TranslationTrack, "\t\t", "\tTranslation ");
  writer.WriteTrack(node.RotationTrack, "\t\t", "\tRotation ");
  writer.WriteTrack(node.ScalingTrack, "\t\t", "\tScaling ");
}

void WriteFloatLine(MdlTextSink& out, std::string_view head, float value) {
  out.Put(head).Float(value).Put(",").EndLine();
}

void WriteIntLine(MdlTextSink& out, std::string_view head, int64_t value) {
  out.Put(head).Int(value).Put(",").EndLine();
}

// "{a, b, c},": the spacing of the emitter triples.
template <class T>
void WriteTriple(MdlTextSink& out, std::string_view head, const std::array<T, 3>& values) {
  out.Put(head).Put("{");
  for (std::size_t i = 0; i < 3; ++i) {
    if (i != 0) out.Put(", ");
    if constexpr (std::is_floating_point_v<T>) {
      out.Float(values[i]);
    } else {
      out.Int(values[i]);
    }
  }
  out.Put("},").EndLine();
}

void WriteBone(const MdlWriter& base, const TBone& bone, std::string_view kind) {
  TrackOrderKeeper keeper(base, bone.Mdx, 1, kBoneTracks);
  const MdlWriter& writer = keeper.Writer();
  MdlTextSink& out = writer.Out;
  out.Put(kind).Quoted(bone.Node.Name).Put(" {").EndLine();
  WriteIdentity(out, bone.Node);
  WriteBillboardFlags(out, bone.Node);
  const int32_t geosetId = WrittenNumbering::Renumbered(writer.Numbering.Geosets, bone.GeosetId);
  if (geosetId == kGeosetIdMultiple) {
    out.Put("\tGeosetId Multiple,").EndLine();
  } else if (geosetId != -1) {
    WriteIntLine(out, "\tGeosetId ", geosetId);
  }
  const int32_t animId =
      WrittenNumbering::Renumbered(writer.Numbering.GeosetAnims, bone.GeosetAnimId);
  if (animId == kGeosetAnimIdNone) {
    out.Put("\tGeosetAnimId None,").EndLine();
  } else if (animId != -1) {
    WriteIntLine(out, "\tGeosetAnimId ", animId);
  }
  WriteDontInherit(out, bone.Node);
  WriteTransformTracks(writer, bone.Node);
  writer.WriteTrack(bone.VisibilityTrack, "\t\t", "\tVisibility ");
  keeper.Flush();
  out.Put("}").EndLine();
}

void WriteLight(const MdlWriter& base, const TLight& light) {
  TrackOrderKeeper keeper(base, light.Mdx, 1, kLightTracks);
  const MdlWriter& writer = keeper.Writer();
  MdlTextSink& out = writer.Out;
  out.Put("Light ").Quoted(light.Node.Name).Put(" {").EndLine();
  WriteIdentity(out, light.Node, ObjectIdLine::kAlways);
  WriteBillboardFlags(out, light.Node);
  WriteDontInherit(out, light.Node);
  constexpr std::string_view kTypeWords[] = {"\tOmnidirectional,", "\tDirectional,", "\tAmbient,"};
  if (light.LightType >= kLightOmnidirectional && light.LightType <= kLightAmbient) {
    out.Put(kTypeWords[light.LightType - 1]).EndLine();
  }
  // A constant equal to what a light without the line holds is left out.
  const auto number = [&](std::string_view head, float value, bool isStatic) {
    if (!isStatic || value != 0) writer.WriteValueOrTrack(head, value, isStatic);
  };
  const auto colour = [&](std::string_view head, const Vec3& value, bool isStatic) {
    if (!isStatic || value != Vec3{1, 1, 1}) writer.WriteColorOrTrack(head, value, isStatic);
  };
  number("\tAttenuationStart ", light.AttenuationStart, light.AttenuationStartStatic);
  number("\tAttenuationEnd ", light.AttenuationEnd, light.AttenuationEndStatic);
  number("\tIntensity ", light.Intensity, light.IntensityStatic);
  colour("\tColor ", light.Color, light.ColorStatic);
  number("\tAmbIntensity ", light.AmbIntensity, light.AmbIntensityStatic);
  colour("\tAmbColor ", light.AmbColor, light.AmbColorStatic);
  if (std::bit_cast<uint32_t>(light.ShadowIntensity) != 0) {
    WriteFloatLine(out, "\tShadowIntensity ", light.ShadowIntensity);
  }
  writer.WriteTrack(light.VisibilityTrack, "\t\t", "\tVisibility ");
  WriteTransformTracks(writer, light.Node);
  keeper.Flush();
  out.Put("}").EndLine();
}

void WriteAttachment(const MdlWriter& base, const TAttachment& attachment) {
  TrackOrderKeeper keeper(base, attachment.Mdx, 1, kNodeTracks);
  const MdlWriter& writer = keeper.Writer();
  MdlTextSink& out = writer.Out;
  out.Put("Attachment ").Quoted(attachment.Node.Name).Put(" {").EndLine();
  WriteIdentity(out, attachment.Node);
  WriteBillboardFlags(out, attachment.Node);
  WriteDontInherit(out, attachment.Node);
  if (attachment.AttachmentID != -1) WriteIntLine(out, "\tAttachmentID ", attachment.AttachmentID);
  if (!attachment.Path.empty()) out.Put("\tPath ").Quoted(attachment.Path).Put(",").EndLine();
  writer.WriteTrack(attachment.VisibilityTrack, "\t\t", "\tVisibility ");
  WriteTransformTracks(writer, attachment.Node);
  keeper.Flush();
  out.Put("}").EndLine();
}

void WritePivotPoints(MdlTextSink& out, const std::vector<Vec3>& pivots) {
  out.Put("PivotPoints ").Int(static_cast<int64_t>(pivots.size())).Put(" {").EndLine();
  for (const Vec3& pivot : pivots) out.Put("\t").Braced(pivot).Put(",").EndLine();
  out.Put("}").EndLine();
}

void WriteParticleEmitter(const MdlWriter& base, const TParticleEmitter& emitter) {
  TrackOrderKeeper keeper(base, emitter.Mdx, 1, kEmitterTracks);
  const MdlWriter& writer = keeper.Writer();
  MdlTextSink& out = writer.Out;
  out.Put("ParticleEmitter ").Quoted(emitter.Node.Name).Put(" {").EndLine();
  WriteIdentity(out, emitter.Node);
  out.Put(emitter.EmitterUsesMDL ? "\tEmitterUsesMDL," : "\tEmitterUsesTGA,").EndLine();
  if (emitter.EmissionRate != -1) {
    writer.WriteValueOrTrack("\tEmissionRate ", emitter.EmissionRate, emitter.EmissionRateStatic);
  }
  if (emitter.Gravity != kNotGivenLarge) {
    writer.WriteValueOrTrack("\tGravity ", emitter.Gravity, emitter.GravityStatic);
  }
  if (emitter.Longitude != -1) {
    writer.WriteValueOrTrack("\tLongitude ", emitter.Longitude, emitter.LongitudeStatic);
  }
  if (emitter.Latitude != -1) {
    writer.WriteValueOrTrack("\tLatitude ", emitter.Latitude, emitter.LatitudeStatic);
  }
  writer.WriteTrack(emitter.VisibilityTrack, "\t\t", "\tVisibility ");
  out.Put("\tParticle {").EndLine();
  if (emitter.LifeSpan != -1) {
    writer.WriteValueOrTrack("\t\tLifeSpan ", emitter.LifeSpan, emitter.LifeSpanStatic);
  }
  if (emitter.InitVelocity != kNotGivenLarge) {
    writer.WriteValueOrTrack("\t\tInitVelocity ", emitter.InitVelocity, emitter.InitVelocityStatic);
  }
  if (!emitter.Path.empty()) out.Put("\t\tPath ").Quoted(emitter.Path).Put(",").EndLine();
  out.Put("\t}").EndLine();
  WriteTransformTracks(writer, emitter.Node);
  keeper.Flush();
  out.Put("}").EndLine();
}

void WriteParticleEmitter2(const MdlWriter& base, const TParticleEmitter2& emitter) {
  TrackOrderKeeper keeper(base, emitter.Mdx, 1, kEmitter2Tracks);
  const MdlWriter& writer = keeper.Writer();
  MdlTextSink& out = writer.Out;
  out.Put("ParticleEmitter2 ").Quoted(emitter.Node.Name).Put(" {").EndLine();
  WriteIdentity(out, emitter.Node);
  WriteDontInherit(out, emitter.Node);
  if (emitter.SortPrimsFarZ) out.Put("\tSortPrimsFarZ,").EndLine();
  if (emitter.Unshaded) out.Put("\tUnshaded,").EndLine();
  if (emitter.LineEmitter) out.Put("\tLineEmitter,").EndLine();
  if (emitter.Unfogged) out.Put("\tUnfogged,").EndLine();
  if (emitter.ModelSpace) out.Put("\tModelSpace,").EndLine();
  if (emitter.XYQuad) out.Put("\tXYQuad,").EndLine();
  if (emitter.Speed != kNotGivenLarge) {
    writer.WriteValueOrTrack("\tSpeed ", emitter.Speed, emitter.SpeedStatic);
  }
  if (emitter.Variation != -1) {
    writer.WriteValueOrTrack("\tVariation ", emitter.Variation, emitter.VariationStatic);
  }
  if (emitter.Latitude != kNotGivenLarge) {
    writer.WriteValueOrTrack("\tLatitude ", emitter.Latitude, emitter.LatitudeStatic);
  }
  if (emitter.Gravity != kNotGivenLarge) {
    writer.WriteValueOrTrack("\tGravity ", emitter.Gravity, emitter.GravityStatic);
  }
  writer.WriteTrack(emitter.VisibilityTrack, "\t\t", "\tVisibility ");
  if (emitter.Squirt) out.Put("\tSquirt,").EndLine();
  if (emitter.LifeSpan != kNotGivenLarge) WriteFloatLine(out, "\tLifeSpan ", emitter.LifeSpan);
  if (emitter.EmissionRate != kNotGivenLarge) {
    writer.WriteValueOrTrack("\tEmissionRate ", emitter.EmissionRate, emitter.EmissionRateStatic);
  }
  writer.WriteValueOrTrack("\tWidth ", emitter.Width, emitter.WidthStatic);
  writer.WriteValueOrTrack("\tLength ", emitter.Length, emitter.LengthStatic);
  if (const std::string_view word = Emitter2FilterWord(emitter.FilterMode); !word.empty()) {
    out.Put(word).EndLine();
  }
  WriteIntLine(out, "\tRows ", emitter.Rows);
  WriteIntLine(out, "\tColumns ", emitter.Columns);
  constexpr std::string_view kHeadOrTailWords[] = {"\tHead,", "\tTail,", "\tBoth,"};
  if (emitter.HeadOrTail >= 0 && emitter.HeadOrTail <= 2) {
    out.Put(kHeadOrTailWords[emitter.HeadOrTail]).EndLine();
  }
  if (emitter.TailLength != kNotGivenLarge) {
    WriteFloatLine(out, "\tTailLength ", emitter.TailLength);
  }
  if (emitter.Time != kNotGivenLarge) WriteFloatLine(out, "\tTime ", emitter.Time);
  out.Put("\tSegmentColor {").EndLine();
  for (const Vec3& color : emitter.SegmentColor) {
    out.Put("\t\tColor ").Braced(color).Put(",").EndLine();
  }
  out.Put("\t},").EndLine();
  WriteTriple(out, "\tAlpha ", emitter.SegmentAlpha);
  WriteTriple(out, "\tParticleScaling ", emitter.ParticleScaling);
  WriteTriple(out, "\tLifeSpanUVAnim ", emitter.LifeSpanUVAnim);
  WriteTriple(out, "\tDecayUVAnim ", emitter.DecayUVAnim);
  WriteTriple(out, "\tTailUVAnim ", emitter.TailUVAnim);
  WriteTriple(out, "\tTailDecayUVAnim ", emitter.TailDecayUVAnim);
  WriteIntLine(out, "\tTextureID ", emitter.TextureID);
  if (emitter.ReplaceableId != 0) WriteIntLine(out, "\tReplaceableId ", emitter.ReplaceableId);
  if (emitter.PriorityPlane != 0) WriteIntLine(out, "\tPriorityPlane ", emitter.PriorityPlane);
  WriteTransformTracks(writer, emitter.Node);
  keeper.Flush();
  out.Put("}").EndLine();
}

void WritePopcornEmitter(const MdlWriter& base, const TPopcornEmitter& emitter) {
  TrackOrderKeeper keeper(base, emitter.Mdx, 1, kPopcornTracks);
  const MdlWriter& writer = keeper.Writer();
  MdlTextSink& out = writer.Out;
  out.Put("ParticleEmitterPopcorn ").Quoted(emitter.Node.Name).Put(" {").EndLine();
  WriteIdentity(out, emitter.Node);
  WriteBillboardFlags(out, emitter.Node);
  WriteDontInherit(out, emitter.Node);
  if (emitter.SortPrimsFarZ) out.Put("\tSortPrimsFarZ,").EndLine();
  if (emitter.Unshaded) out.Put("\tUnshaded,").EndLine();
  if (emitter.Unfogged) out.Put("\tUnfogged,").EndLine();
  writer.WriteValueOrTrack("\tLifeSpan ", emitter.LifeSpan, emitter.LifeSpanStatic);
  writer.WriteValueOrTrack("\tEmissionRate ", emitter.EmissionRate, emitter.EmissionRateStatic);
  writer.WriteValueOrTrack("\tSpeed ", emitter.Speed, emitter.SpeedStatic);
  writer.WriteColorOrTrack("\tColor ", emitter.Color, emitter.ColorStatic);
  writer.WriteValueOrTrack("\tAlpha ", emitter.Alpha, emitter.AlphaStatic);
  writer.WriteTrack(emitter.VisibilityTrack, "\t\t", "\tVisibility ");
  if (emitter.ReplaceableId != 0) WriteIntLine(out, "\tReplaceableId ", emitter.ReplaceableId);
  if (!emitter.Path.empty()) out.Put("\tPath ").Quoted(emitter.Path).Put(",").EndLine();
  if (!emitter.AnimVisibilityGuide.empty()) {
    out.Put("\tAnimVisibilityGuide ").Quoted(emitter.AnimVisibilityGuide).Put(",").EndLine();
  }
  WriteTransformTracks(writer, emitter.Node);
  keeper.Flush();
  out.Put("}").EndLine();
}

void WriteFaceEffects(MdlTextSink& out, const Model& model) {
  for (const TFaceEffect& effect : model.FaceEffects) {
    out.Put("FaceFX ").Quoted(effect.Target).Put(" {").EndLine();
    out.Put("\tPath ").Quoted(effect.Path).Put(",").EndLine();
    out.Put("}").EndLine();
  }
}

void WriteBindPose(MdlTextSink& out, const Model& model) {
  if (model.BindPose.empty()) return;
  out.Put("BindPose {").EndLine();
  out.Put("\tMatrices ").Int(static_cast<int64_t>(model.BindPose.size())).Put(" {").EndLine();
  for (const auto& matrix : model.BindPose) {
    out.Put("\t\t{ ");
    for (std::size_t i = 0; i < matrix.size(); ++i)
      out.Float(matrix[i]).Put(i + 1 < matrix.size() ? ", " : " },");
    out.EndLine();
  }
  out.Put("\t}").EndLine();
  out.Put("}").EndLine();
}

void WriteRibbonEmitter(const MdlWriter& base, const TRibbonEmitter& emitter) {
  TrackOrderKeeper keeper(base, emitter.Mdx, 1, kRibbonTracks);
  const MdlWriter& writer = keeper.Writer();
  MdlTextSink& out = writer.Out;
  out.Put("RibbonEmitter ").Quoted(emitter.Node.Name).Put(" {").EndLine();
  WriteIdentity(out, emitter.Node);
  if (emitter.HeightAbove != kNotGivenLarge) {
    writer.WriteValueOrTrack("\tHeightAbove ", emitter.HeightAbove, emitter.HeightAboveStatic);
  }
  if (emitter.HeightBelow != kNotGivenLarge) {
    writer.WriteValueOrTrack("\tHeightBelow ", emitter.HeightBelow, emitter.HeightBelowStatic);
  }
  if (emitter.Alpha != -1) writer.WriteValueOrTrack("\tAlpha ", emitter.Alpha, emitter.AlphaStatic);
  writer.WriteColorOrTrack("\tColor ", emitter.Color, emitter.ColorStatic);
  if (emitter.TextureSlot != -1) {
    if (emitter.TextureSlotStatic) {
      WriteIntLine(out, "\tstatic TextureSlot ", emitter.TextureSlot);
    } else {
      writer.WriteTrack(emitter.TextureSlot, "\t\t", "\tTextureSlot ");
    }
  }
  writer.WriteTrack(emitter.VisibilityTrack, "\t\t", "\tVisibility ");
  WriteIntLine(out, "\tEmissionRate ", emitter.EmissionRate);
  if (emitter.LifeSpan != -1) WriteFloatLine(out, "\tLifeSpan ", emitter.LifeSpan);
  if (emitter.Gravity != kNotGivenLarge) WriteFloatLine(out, "\tGravity ", emitter.Gravity);
  WriteIntLine(out, "\tRows ", emitter.Rows);
  WriteIntLine(out, "\tColumns ", emitter.Columns);
  WriteIntLine(out, "\tMaterialID ", emitter.MaterialID);
  WriteTransformTracks(writer, emitter.Node);
  keeper.Flush();
  out.Put("}").EndLine();
}

void WriteCamera(const MdlWriter& base, const TCamera& camera) {
  TrackOrderKeeper keeper(base, camera.Mdx, 1, kCameraTracks);
  const MdlWriter& writer = keeper.Writer();
  MdlTextSink& out = writer.Out;
  out.Put("Camera ").Quoted(camera.Name).Put(" {").EndLine();
  out.Put("\tPosition ").Braced(camera.Position).Put(",").EndLine();
  writer.WriteTrack(camera.TranslationTrack, "\t\t", "\tTranslation ");
  writer.WriteTrack(camera.RotationTrack, "\t\t", "\tRotation ");
  if (camera.FieldOfView != -1) WriteFloatLine(out, "\tFieldOfView ", camera.FieldOfView);
  if (camera.FarClip != kNotGivenLarge) WriteFloatLine(out, "\tFarClip ", camera.FarClip);
  if (camera.NearClip != kNotGivenLarge) WriteFloatLine(out, "\tNearClip ", camera.NearClip);
  keeper.Flush();  // the target's track stays inside its block
  out.Put("\tTarget {").EndLine();
  out.Put("\t\tPosition ").Braced(camera.TargetPosition).Put(",").EndLine();
  writer.WriteTrack(camera.TargetTranslationTrack, "\t\t\t", "\t\tTranslation ");
  out.Put("\t}").EndLine();
  out.Put("}").EndLine();
}

void WriteEventObject(const MdlWriter& base, const TEventObject& event) {
  TrackOrderKeeper keeper(base, event.Mdx, 1, kNodeTracks);
  const MdlWriter& writer = keeper.Writer();
  MdlTextSink& out = writer.Out;
  out.Put("EventObject ").Quoted(event.Node.Name).Put(" {").EndLine();
  WriteIdentity(out, event.Node);
  out.Put("\tEventTrack ").Int(static_cast<int64_t>(event.EventFrames.size())).Put(" {").EndLine();
  if (event.GlobalSeqId != -1) WriteIntLine(out, "\t\tGlobalSeqId ", event.GlobalSeqId);
  for (const int32_t frame : event.EventFrames) WriteIntLine(out, "\t\t", frame);
  out.Put("\t}").EndLine();
  WriteTransformTracks(writer, event.Node);
  keeper.Flush();
  out.Put("}").EndLine();
}

void WriteCollisionShape(const MdlWriter& base, const TCollisionShape& shape) {
  TrackOrderKeeper keeper(base, shape.Mdx, 1, kNodeTracks);
  const MdlWriter& writer = keeper.Writer();
  MdlTextSink& out = writer.Out;
  out.Put("CollisionShape ").Quoted(shape.Node.Name).Put(" {").EndLine();
  WriteIdentity(out, shape.Node);
  out.Put(CollisionShapeWord(shape.ShapeType)).EndLine();
  out.Put("\tVertices ").Int(static_cast<int64_t>(shape.Vertices.size())).Put(" {").EndLine();
  for (const Vec3& v : shape.Vertices) out.Put("\t\t").Braced(v).Put(",").EndLine();
  out.Put("\t}").EndLine();
  if (shape.BoundsRadius != -1 && !std::isinf(shape.BoundsRadius)) {
    WriteFloatLine(out, "\tBoundsRadius ", shape.BoundsRadius);
  }
  WriteTransformTracks(writer, shape.Node);
  keeper.Flush();
  out.Put("}").EndLine();
}

}  // namespace

void KeepNodeTextTrackOrder(const MdlWriter& writer, Model& model) {
  KeepTextTrackOrder(writer, model.Bones, [](const MdlWriter& probe, const TBone& bone) {
    WriteBone(probe, bone, "Bone ");
  });
  KeepTextTrackOrder(writer, model.Helpers, [](const MdlWriter& probe, const TBone& helper) {
    WriteBone(probe, helper, "Helper ");
  });
  KeepTextTrackOrder(writer, model.Lights, WriteLight);
  KeepTextTrackOrder(writer, model.Attachments, WriteAttachment);
  KeepTextTrackOrder(writer, model.ParticleEmitters, WriteParticleEmitter);
  KeepTextTrackOrder(writer, model.ParticleEmitters2, WriteParticleEmitter2);
  KeepTextTrackOrder(writer, model.PopcornEmitters, WritePopcornEmitter);
  KeepTextTrackOrder(writer, model.RibbonEmitters, WriteRibbonEmitter);
  KeepTextTrackOrder(writer, model.Cameras, WriteCamera);
  KeepTextTrackOrder(writer, model.EventObjects, WriteEventObject);
  KeepTextTrackOrder(writer, model.CollisionShapes, WriteCollisionShape);
}

void MdlWriter::WriteNodeSections() const {
  for (const TBone& bone : Source.Bones) WriteBone(*this, bone, "Bone ");
  for (const TLight& light : Source.Lights) WriteLight(*this, light);
  for (const TBone& helper : Source.Helpers) WriteBone(*this, helper, "Helper ");
  for (const TAttachment& attachment : Source.Attachments) WriteAttachment(*this, attachment);
  WritePivotPoints(Out, Source.PivotPoints);
  for (const auto& emitter : Source.ParticleEmitters) WriteParticleEmitter(*this, emitter);
  for (const auto& emitter : Source.ParticleEmitters2) WriteParticleEmitter2(*this, emitter);
  for (const auto& emitter : Source.PopcornEmitters) WritePopcornEmitter(*this, emitter);
  for (const auto& emitter : Source.RibbonEmitters) WriteRibbonEmitter(*this, emitter);
  for (const TCamera& camera : Source.Cameras) WriteCamera(*this, camera);
  for (const TEventObject& event : Source.EventObjects) WriteEventObject(*this, event);
  for (const TCollisionShape& shape : Source.CollisionShapes) WriteCollisionShape(*this, shape);
  WriteFaceEffects(Out, Source);
  WriteBindPose(Out, Source);
}

}  // namespace tarkel
