/*
 * Reads the animated parts of an M2 import and fits its extents. Each reader walks one header
 * array record by record, taking fields at fixed offsets in record order, and stores ReadTrack's
 * result as the track index (-1 where no track is read). ReadSequencesAndExtents needs the geosets
 * already in the model: it refits each one from its vertices and sizes its per-sequence list from
 * the sequences it has just read. Bones and attachments share one ObjectId counter and push their
 * pivots in that same order.
 */
#include "imports/m2_nodes.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "imports/m2_names.h"

namespace tarkel::m2 {

namespace {

// Applied here to pivot points, bone translation tracks, sequence extents and bounds, camera
// positions and clip distances.
constexpr float kScale = 50.0F;
// The camera's field of view as Warcraft III expects it.
constexpr float kFieldOfViewFactor = 35.0F * 2.0F * 0.01745329F;

// Reads x, y and z in that order, each multiplied by `scale`; the default of 1 leaves them as
// stored.
Vec3 ReadVec3(ByteReader& reader, float scale = 1.0F) {
  Vec3 v;
  v.x = reader.F32() * scale;
  v.y = reader.F32() * scale;
  v.z = reader.F32() * scale;
  return v;
}

// Half of the box's diagonal: a box from (0,0,0) to (2,2,1) gives sqrt(9)/2 = 1.5.
float HalfLength(const Vec3& min, const Vec3& max) {
  const float dx = max.x - min.x;
  const float dy = max.y - min.y;
  const float dz = max.z - min.z;
  return std::sqrt(dx * dx + dy * dy + dz * dz) / 2.0F;
}

// The extent of a geoset's vertices; the box always reaches from at most
// 1000 to at least -1000 on every axis, as the editor's extent fitting does.
TExtent VertexExtent(const std::vector<Vec3>& vertices) {
  // With no vertices the box stays at min 1000 and max -1000, with a radius of sqrt(3)*2000/2,
  // about 1732. A lone vertex at x = 2000 gives min x 1000 and max x 2000.
  TExtent extent;
  extent.MinimumExtent = {1000, 1000, 1000};
  extent.MaximumExtent = {-1000, -1000, -1000};
  for (const Vec3& v : vertices) {
    for (std::size_t c = 0; c < 3; ++c) {
      extent.MinimumExtent[c] = std::min(extent.MinimumExtent[c], v[c]);
      extent.MaximumExtent[c] = std::max(extent.MaximumExtent[c], v[c]);
    }
  }
  extent.BoundsRadius = HalfLength(extent.MinimumExtent, extent.MaximumExtent);
  return extent;
}

// A bone reference as the model stores it: -1 for none, otherwise checked.
bool ReadParent(M2File& file, uint32_t value, uint32_t boneCount, std::size_t place,
                int32_t& parent) {
  // Only a non-negative parent is checked against boneCount; `place` is the byte offset of the
  // field, used to point the error at it.
  parent = IndexOrNone(value);
  return parent < 0 || file.CheckIndex(value, boneCount, "a parent bone", place);
}

}  // namespace

bool ReadTextureAnims(M2File& file, const M2Header& header, Model& model) {
  for (uint32_t i = 0; i < header.TextureAnims.Count(); ++i) {
    ByteReader record = header.TextureAnims.Record(i);
    TTextureAnim anim;
    anim.TranslationTrack = ReadTrack(file, record, model, 3, TrackValues::Float);
    // The reader must still step over the rotation track to reach scaling, even though no rotation
    // track is kept.
    record.Skip(kTrackSize);  // rotation
    anim.RotationTrack = -1;
    anim.ScalingTrack = ReadTrack(file, record, model, 3, TrackValues::Float);
    model.TextureAnims.push_back(anim);
  }
  return !file.Failed();
}

bool ReadSequencesAndExtents(M2File& file, const M2Header& header, Model& model) {
  SequenceNamer namer;
  for (uint32_t i = 0; i < header.Animations.Count(); ++i) {
    ByteReader record = header.Animations.Record(i);
    const int32_t number = record.I32();
    TSequence sequence;
    sequence.IntervalStart = record.I32();
    sequence.IntervalEnd = record.I32();
    sequence.MoveSpeed = record.F32();
    // Only bit 0 of the flags matters; the 16 bytes after them are skipped to reach the extent.
    const bool nonLooping = (record.I32() & 1) != 0;
    record.Skip(16);
    sequence.Extent.MinimumExtent = ReadVec3(record, kScale);
    sequence.Extent.MaximumExtent = ReadVec3(record, kScale);
    sequence.Extent.BoundsRadius = record.F32() * kScale;
    // The namer is local to this call, so repeated names are counted within this model's
    // animations only.
    SequenceName name = namer.Next(number, nonLooping);
    sequence.Name = std::move(name.Name);
    sequence.NonLooping = name.NonLooping;
    model.Sequences.push_back(std::move(sequence));
  }

  // Each geoset gets one copy of its extent per sequence, so Anims.size() equals Sequences.size();
  // 3 sequences give 3 equal entries.
  for (TGeoset& geoset : model.Geosets) {
    geoset.Extent = VertexExtent(geoset.Vertices);
    geoset.Anims.assign(model.Sequences.size(), geoset.Extent);
  }
  // The model extent is the union of the geoset boxes, starting from the first. With no geosets
  // ModelExtent keeps whatever it held.
  if (!model.Geosets.empty()) {
    TExtent& whole = model.ModelExtent;
    whole = model.Geosets.front().Extent;
    for (const TGeoset& geoset : model.Geosets) {
      for (std::size_t c = 0; c < 3; ++c) {
        whole.MinimumExtent[c] = std::min(whole.MinimumExtent[c], geoset.Extent.MinimumExtent[c]);
        whole.MaximumExtent[c] = std::max(whole.MaximumExtent[c], geoset.Extent.MaximumExtent[c]);
      }
    }
    whole.BoundsRadius = HalfLength(whole.MinimumExtent, whole.MaximumExtent);
  }
  return !file.Failed();
}

bool ReadBonesAndAttachments(M2File& file, const M2Header& header, Model& model) {
  const uint32_t boneCount = header.Bones.Count();
  int32_t objectId = 0;
  // objectId rises together with i here and keeps counting through the attachments, so with 10
  // bones the first attachment gets ObjectId 10.
  for (uint32_t i = 0; i < boneCount; ++i, ++objectId) {
    ByteReader record = header.Bones.Record(i);
    const std::size_t place = record.Offset();
    record.Skip(4);  // key bone id
    const int32_t flags = record.I32();
    // The parent is a 16-bit field at record offset 8 (4 skipped, then 4 of flags), which is why
    // place + 8 names it in an error.
    const uint16_t parent = record.U16();
    record.Skip(2);
    TBone bone;
    bone.Node.Name = "bone_b" + std::to_string(objectId);
    bone.Node.ObjectId = objectId;
    bone.GeosetId = kGeosetIdMultiple;
    bone.GeosetAnimId = -1;
    bone.Node.Billboarded = (flags & 0x8) != 0;
    // A bad parent returns at once, so the bones before it stay in the model and this one is never
    // pushed.
    if (!ReadParent(file, parent, boneCount, place + 8, bone.Node.Parent)) return false;
    // Only the translation track is scaled; the rotation track has 4 components.
    bone.Node.TranslationTrack = ReadTrack(file, record, model, 3, TrackValues::Float, kScale);
    bone.Node.RotationTrack = ReadTrack(file, record, model, 4, TrackValues::Float);
    bone.Node.ScalingTrack = ReadTrack(file, record, model, 3, TrackValues::Float);
    bone.VisibilityTrack = -1;
    model.Bones.push_back(std::move(bone));
    // The pivot follows the three tracks in the record, so it must be read after them. Pivots are
    // pushed in ObjectId order, bones then attachments, which keeps PivotPoints[i] the pivot of
    // object i.
    model.PivotPoints.push_back(ReadVec3(record, kScale));
  }

  for (uint32_t i = 0; i < header.Attachments.Count(); ++i, ++objectId) {
    ByteReader record = header.Attachments.Record(i);
    const std::size_t place = record.Offset();
    TAttachment attachment;
    attachment.Node.Name = AttachmentName(record.I32());
    attachment.Node.ObjectId = objectId;
    // The parent bone sits at record offset 4, right after the id.
    if (!ReadParent(file, record.U32(), boneCount, place + 4, attachment.Node.Parent)) return false;
    // The pivot comes before the visibility track in the record, so it is read and pushed first.
    model.PivotPoints.push_back(ReadVec3(record, kScale));
    attachment.VisibilityTrack = ReadTrack(file, record, model, 1, TrackValues::Visibility32);
    attachment.AttachmentID = -1;
    model.Attachments.push_back(std::move(attachment));
  }
  return !file.Failed();
}

bool ReadCameras(M2File& file, const M2Header& header, Model& model) {
  for (uint32_t i = 0; i < header.Cameras.Count(); ++i) {
    ByteReader record = header.Cameras.Record(i);
    record.Skip(4);  // type
    TCamera camera;
    // Cameras are named by their index: "Camera0", "Camera1" and so on.
    camera.Name = "Camera" + std::to_string(i);
    camera.FieldOfView = record.F32() * kFieldOfViewFactor;
    camera.FarClip = record.F32() * kScale;
    camera.NearClip = record.F32() * kScale;
    // Each static position follows its track in the record. The track is read unscaled, while the
    // position is scaled.
    camera.TranslationTrack = ReadTrack(file, record, model, 3, TrackValues::Float);
    camera.Position = ReadVec3(record, kScale);
    camera.TargetTranslationTrack = ReadTrack(file, record, model, 3, TrackValues::Float);
    camera.TargetPosition = ReadVec3(record, kScale);
    camera.RotationTrack = ReadTrack(file, record, model, 1, TrackValues::Float);
    model.Cameras.push_back(std::move(camera));
  }
  return !file.Failed();
}

}  // namespace tarkel::m2
