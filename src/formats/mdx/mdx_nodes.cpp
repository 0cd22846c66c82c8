// Node chunks: bones, helpers, lights, attachments, event objects, collision
// shapes, and the cameras (which are not nodes but share their shape).

#include "formats/mdx/mdx_chunks.h"
#include "formats/mdx/mdx_node_header.h"

namespace tarkel::mdx {

namespace {

// Attachment paths take a fixed field of this many bytes in every record, so the record's layout
// never depends on the path's length.
constexpr std::size_t kPathWidth = 256;

// Bones and helpers share this table: a KATV track goes to VisibilityTrack and nothing else.
constexpr std::array kBoneTracks{PlainTrack(Tag("KATV"), &TBone::VisibilityTrack)};
constexpr NodeKind<TBone> kBone{{{0x100, kNodeBits}, {}}, kBoneTracks};
// The helper kind matches the bone kind except for the first header constant, and it reads and
// writes the same tracks.
constexpr NodeKind<TBone> kHelper{{{0, kNodeBits}, {}}, kBoneTracks};

// The light kind lists no tracks of its own; ReadLights and WriteLights pass kLightTracks beside
// it, so these slots can also be reached one by one below.
constexpr NodeKind<TLight> kLight{{{0x200, kNodeBits}, {}}, {}};
constexpr std::array kLightTracks{
    ValueOrTrack(Tag("KLAS"), &TLight::AttenuationStart, &TLight::AttenuationStartStatic, 0.0f),
    ValueOrTrack(Tag("KLAE"), &TLight::AttenuationEnd, &TLight::AttenuationEndStatic, 0.0f),
    ValueOrTrack(Tag("KLAI"), &TLight::Intensity, &TLight::IntensityStatic, 0.0f),
    PlainTrack(Tag("KLAV"), &TLight::VisibilityTrack),
    ValueOrTrack(Tag("KLAC"), &TLight::Color, &TLight::ColorStatic, 1.0f),
    ValueOrTrack(Tag("KLBC"), &TLight::AmbColor, &TLight::AmbColorStatic, 1.0f),
    ValueOrTrack(Tag("KLBI"), &TLight::AmbIntensity, &TLight::AmbIntensityStatic, 0.0f),
};
// These references pick slots by position in kLightTracks, so reordering that table means updating
// these indices; slot 3, visibility, has no static value in the record body.
const auto& kAttenuationStart = kLightTracks[0];
const auto& kAttenuationEnd = kLightTracks[1];
const auto& kIntensity = kLightTracks[2];
const auto& kLightColour = kLightTracks[4];
const auto& kAmbientColour = kLightTracks[5];
const auto& kAmbientIntensity = kLightTracks[6];

constexpr NodeKind<TAttachment> kAttachment{{{0x800, kNodeBits}, {}}, {}};
constexpr std::array kAttachmentTracks{PlainTrack(Tag("KATV"), &TAttachment::VisibilityTrack)};

constexpr NodeKind<TEventObject> kEventObject{{{0x400, {}}, {}}, {}};
constexpr NodeKind<TCollisionShape> kCollisionShape{{{0x2000, {}}, {}}, {}};

constexpr std::array kCameraTracks{
    PlainTrack(Tag("KCTR"), &TCamera::TranslationTrack),
    PlainTrack(Tag("KCRL"), &TCamera::RotationTrack),
    PlainTrack(Tag("KTTR"), &TCamera::TargetTranslationTrack),
};

// The collision shape kinds by their file codes.
struct ShapeLayout {
  int32_t FileType;
  int32_t ShapeType;
  int Points;
  bool Radius;
};
// Box and plane carry two points, sphere one point and a radius, cylinder two points and a radius;
// both lookups below search this one table.
constexpr ShapeLayout kShapes[] = {
    {0, kShapeBox, 2, false},
    {1, kShapePlane, 2, false},
    {2, kShapeSphere, 1, true},
    {3, kShapeCylinder, 2, true},
};
// Reading an unknown code such as 7 falls back to the sphere layout, so the reader consumes one
// point and a radius.
const ShapeLayout& ShapeByFileType(int32_t fileType) {
  for (const auto& shape : kShapes) {
    if (shape.FileType == fileType) return shape;
  }
  return kShapes[2];  // an unknown code reads as a sphere
}
// A model shape type missing from the table is written with the sphere's file code 2, one point
// and a radius.
const ShapeLayout& ShapeByModelType(int32_t shapeType) {
  for (const auto& shape : kShapes) {
    if (shape.ShapeType == shapeType) return shape;
  }
  return kShapes[2];
}

}  // namespace

// Each bone record is a whole node header, with its tracks, followed by two int32 references.
void ReadBones(ChunkInput& in) {
  ReadEach(in, in.Target.Bones, [&](TBone& bone) {
    // The geoset references stand after the header, outside its size.
    ReadWholeNodeHeader(in, kBone, bone);
    // A file value of -1 becomes kGeosetIdMultiple here, and WriteBones turns that constant back
    // into -1.
    bone.GeosetId = GivenOr(in.Reader.I32(), -1, kGeosetIdMultiple);
    bone.GeosetAnimId = GivenOr(in.Reader.I32(), -1, kGeosetAnimIdNone);
    // The check comes after both reads, so running short of bytes in either one records the
    // problem.
    in.Check(in.Reader);
  });
}

void WriteBones(ByteWriter& writer, const Model& model) {
  ChunkScope chunk(writer, Tag("BONE"));
  for (const auto& bone : model.Bones) {
    WriteNodeHeader(writer, model, kBone, HeaderPlace::kWholeRecord, bone);
    // The file says "multiple" with -1 and has no way to say "not given".
    writer.I32(bone.GeosetId == kGeosetIdMultiple ? -1 : GivenOr(bone.GeosetId, -1, 0));
    // The inverse of the read above: kGeosetAnimIdNone goes back to the file's -1.
    writer.I32(GivenOr(bone.GeosetAnimId, kGeosetAnimIdNone, -1));
  }
}

// Helpers use the same TBone type as bones but store only the node header, with no geoset
// references.
void ReadHelpers(ChunkInput& in) {
  ReadEach(in, in.Target.Helpers, [&](TBone& helper) { ReadWholeNodeHeader(in, kHelper, helper); });
}

void WriteHelpers(ByteWriter& writer, const Model& model) {
  ChunkScope chunk(writer, Tag("HELP"));
  for (const auto& helper : model.Helpers)
    WriteNodeHeader(writer, model, kHelper, HeaderPlace::kWholeRecord, helper);
}

void ReadLights(ChunkInput& in) {
  ReadEach(in, in.Target.Lights, [&](TLight& light) {
    ReadNodeRecord<TLight>(in, kLight, kLightTracks, light, [&](ByteReader& reader) {
      // The file's type is zero-based and the model's is one above it, so file 0 becomes 1;
      // WriteLights subtracts the 1 again.
      light.LightType = static_cast<int32_t>(reader.U32() + 1);
      light.AttenuationStart = reader.F32();
      light.AttenuationEnd = reader.F32();
      light.Color = ReadColour(reader);
      light.Intensity = reader.F32();
      light.AmbColor = ReadColour(reader);
      light.AmbIntensity = reader.F32();
      // The shadow intensity exists only from version 1200. Both directions test the same version,
      // which the reader sets on the model from VERS before any chunk is read.
      if (in.Target.FormatVersion >= 1200) light.ShadowIntensity = reader.F32();
    });
  });
}

void WriteLights(ByteWriter& writer, const Model& model) {
  ChunkScope chunk(writer, Tag("LITE"));
  for (const auto& light : model.Lights) {
    WriteNodeRecord<TLight>(writer, model, kLight, kLightTracks, light, [&] {
      writer.U32(static_cast<uint32_t>(light.LightType) - 1);
      // While a property is animated its field holds a track index. WriteStatic then writes the
      // static value kept from the file, or the slot default, instead of that index. If Intensity
      // is animated by controller 5, it holds 5.0, yet 0.0 or the kept bits are written.
      WriteStatic(writer, light, kAttenuationStart, light.AttenuationStart);
      WriteStatic(writer, light, kAttenuationEnd, light.AttenuationEnd);
      WriteStaticColour(writer, light, kLightColour, light.Color);
      WriteStatic(writer, light, kIntensity, light.Intensity);
      WriteStaticColour(writer, light, kAmbientColour, light.AmbColor);
      WriteStatic(writer, light, kAmbientIntensity, light.AmbIntensity);
      // This must match the version gate in ReadLights, or the record body would change size
      // between reading and writing.
      if (model.FormatVersion >= 1200) writer.F32(light.ShadowIntensity);
    });
  }
}

void ReadAttachments(ChunkInput& in) {
  ReadEach(in, in.Target.Attachments, [&](TAttachment& attachment) {
    ReadNodeRecord<TAttachment>(in, kAttachment, kAttachmentTracks, attachment,
                                [&](ByteReader& reader) {
                                  attachment.Path = ReadText(reader, kPathWidth);
                                  // The four bytes between path and id are skipped when read and
                                  // written back as zero, so their content is not kept.
                                  reader.Skip(4);
                                  attachment.AttachmentID = reader.I32();
                                });
  });
}

void WriteAttachments(ByteWriter& writer, const Model& model) {
  ChunkScope chunk(writer, Tag("ATCH"));
  // Attachments without an id of their own (negative, as MDL gives none) are
  // numbered in order from 0; any other id, 0 included, is kept as read.
  int32_t next = 0;
  for (const auto& attachment : model.Attachments) {
    WriteNodeRecord<TAttachment>(writer, model, kAttachment, kAttachmentTracks, attachment, [&] {
      WriteText(writer, attachment.Path, kPathWidth);
      writer.U32(0);
      // next advances only for attachments without an id: ids -1, 3, -1 are written as 0, 3, 1.
      writer.I32(attachment.AttachmentID >= 0 ? attachment.AttachmentID : next++);
    });
  }
}

void ReadEventObjects(ChunkInput& in) {
  ReadEach(in, in.Target.EventObjects, [&](TEventObject& event) {
    ReadWholeNodeHeader(in, kEventObject, event);
    uint32_t tag = 0;
    // The peek does not consume the tag. When a problem is already recorded, or no KEVT follows,
    // the event ends with no frames and no global sequence.
    if (!in.Ok() || !in.Reader.PeekAt(in.Reader.Position(), tag) || tag != Tag("KEVT")) return;
    in.Reader.Skip(4);
    const uint32_t count = in.Reader.U32();
    event.GlobalSeqId = in.Reader.I32();
    // CheckCount confirms that count keys of 4 bytes fit in what is left before the resize, so a
    // bad count cannot cause a huge allocation.
    if (!in.Check(in.Reader) || !in.CheckCount(in.Reader, count, 4, "event frames")) return;
    event.EventFrames.resize(count);
    for (auto& frame : event.EventFrames) frame = in.Reader.I32();
    in.Check(in.Reader);
  });
}

// The KEVT block is written for every event, even one with no frames, so an event read without one
// gains an empty block on saving.
void WriteEventObjects(ByteWriter& writer, const Model& model) {
  ChunkScope chunk(writer, Tag("EVTS"));
  for (const auto& event : model.EventObjects) {
    WriteNodeHeader(writer, model, kEventObject, HeaderPlace::kWholeRecord, event);
    writer.U32(Tag("KEVT"));
    writer.U32(static_cast<uint32_t>(event.EventFrames.size()));
    writer.I32(event.GlobalSeqId);
    for (const int32_t frame : event.EventFrames) writer.I32(frame);
  }
}

void ReadCollisionShapes(ChunkInput& in) {
  ReadEach(in, in.Target.CollisionShapes, [&](TCollisionShape& shape) {
    ReadWholeNodeHeader(in, kCollisionShape, shape);
    const ShapeLayout& layout = ShapeByFileType(in.Reader.I32());
    shape.ShapeType = layout.ShapeType;
    // The layout decides the point count; the file gives no count of its own.
    for (int i = 0; i < layout.Points; ++i) shape.Vertices.push_back(ReadVec3(in.Reader));
    if (layout.Radius) shape.BoundsRadius = RadiusFromFile(in.Reader.F32());
    in.Check(in.Reader);
  });
}

void WriteCollisionShapes(ByteWriter& writer, const Model& model) {
  ChunkScope chunk(writer, Tag("CLID"));
  for (const auto& shape : model.CollisionShapes) {
    WriteNodeHeader(writer, model, kCollisionShape, HeaderPlace::kWholeRecord, shape);
    const ShapeLayout& layout = ShapeByModelType(shape.ShapeType);
    writer.I32(layout.FileType);
    // Missing vertices are padded with zero vectors and extra ones are dropped, so the record
    // always matches its layout: a sphere with no vertices writes one zero point.
    for (int i = 0; i < layout.Points; ++i) {
      WriteVec3(writer,
                static_cast<std::size_t>(i) < shape.Vertices.size() ? shape.Vertices[i] : Vec3{});
    }
    if (layout.Radius) writer.F32(shape.BoundsRadius);
  }
}

// Cameras have no node header. Each record is opened on its own size, holds fixed fields and then
// tracks, and is read from its own bounded reader.
void ReadCameras(ChunkInput& in) {
  ReadEach(in, in.Target.Cameras, [&](TCamera& camera) {
    ByteReader reader = in.OpenRecord(in.Reader, in.End);
    camera.Name = ReadText(reader, kNodeNameWidth);
    camera.Position = ReadVec3(reader);
    camera.FieldOfView = reader.F32();
    camera.FarClip = reader.F32();
    camera.NearClip = reader.F32();
    camera.TargetPosition = ReadVec3(reader);
    // Tracks are not read once the fixed fields have overrun the record.
    if (!in.Check(reader)) return;
    std::vector<uint32_t> order;
    // Passing the chunk reader as parent lets tracks that stand just past a too-short record size
    // still be read.
    ReadTracks<TCamera>(in, reader, &in.Reader, camera, kCameraTracks, order);
    // What follows the last recognised track is kept so WriteCameras can put it back after the
    // tracks.
    KeepTail(reader, camera);
    KeepTrackOrder<TCamera>(camera, order, kCameraTracks);
  });
}

void WriteCameras(ByteWriter& writer, const Model& model) {
  ChunkScope chunk(writer, Tag("CAMS"));
  for (const auto& camera : model.Cameras) {
    // The size field covers everything written for this camera in this iteration: fixed fields,
    // tracks and tail.
    SizeField size(writer, SizeField::kInclusive);
    WriteText(writer, camera.Name, kNodeNameWidth);
    WriteVec3(writer, camera.Position);
    writer.F32(camera.FieldOfView);
    writer.F32(camera.FarClip);
    writer.F32(camera.NearClip);
    WriteVec3(writer, camera.TargetPosition);
    WriteTracks<TCamera>(writer, model, camera, kCameraTracks);
    // The tail goes after the tracks, the same place KeepTail took it from.
    writer.Raw(camera.Mdx.Tail);
  }
}

}  // namespace tarkel::mdx
