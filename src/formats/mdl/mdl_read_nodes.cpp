// Bone, Helper, Light, Attachment, EventObject, CollisionShape and Camera
// blocks.

#include "formats/mdl/mdl_blocks.h"
#include "formats/mdl/mdl_node_entries.h"

namespace tarkel {

namespace {

// Values preset into properties the block may leave out; an entry that names the property
// overwrites its marker.
constexpr float kNotGiven = -1;
constexpr float kNotGivenLarge = -1000000;

}  // namespace

TBone ReadBone(MdlParser& parser) {
  TBone bone;
  bone.Node.Name = parser.ReadOptionalName();
  if (!parser.OpenBlock()) return bone;
  MdlToken word;
  while (parser.NextEntry(word)) {
    const auto w = word.Text;
    if (IsWord(w, "GeosetId")) {
      // GeosetId takes a number or the word Multiple, which is stored as kGeosetIdMultiple;
      // GeosetAnimId likewise takes None for kGeosetAnimIdNone. "GeosetId 3" stores 3.
      bone.GeosetId = parser.ReadIntOrWord("Multiple", kGeosetIdMultiple);
    } else if (IsWord(w, "GeosetAnimId")) {
      bone.GeosetAnimId = parser.ReadIntOrWord("None", kGeosetAnimIdNone);
    } else if (!ReadNodeEntry(parser, bone, w, kEveryNodeFlag)) {
      parser.SkipEntry();
    }
  }
  return bone;
}

TLight ReadLight(MdlParser& parser) {
  TLight light;
  light.Node.Name = parser.ReadOptionalName();
  if (!parser.OpenBlock()) return light;
  MdlToken word;
  while (parser.NextEntry(word)) {
    const auto w = word.Text;
    if (IsWord(w, "Omnidirectional")) {
      // Omnidirectional, Directional and Ambient set the same field, so the last of them written
      // wins.
      light.LightType = kLightOmnidirectional;
    } else if (IsWord(w, "Directional")) {
      light.LightType = kLightDirectional;
    } else if (IsWord(w, "Ambient")) {
      light.LightType = kLightAmbient;
    } else if (IsWord(w, "AttenuationStart")) {
      ReadAnimatedFloat(parser, light.AttenuationStart, light.AttenuationStartStatic);
    } else if (IsWord(w, "AttenuationEnd")) {
      ReadAnimatedFloat(parser, light.AttenuationEnd, light.AttenuationEndStatic);
    } else if (IsWord(w, "Intensity")) {
      ReadAnimatedFloat(parser, light.Intensity, light.IntensityStatic);
    } else if (IsWord(w, "Color")) {
      ReadAnimatedColor(parser, light.Color, light.ColorStatic);
    } else if (IsWord(w, "AmbIntensity")) {
      ReadAnimatedFloat(parser, light.AmbIntensity, light.AmbIntensityStatic);
    } else if (IsWord(w, "ShadowIntensity")) {
      light.ShadowIntensity = parser.ReadFloat();
    } else if (IsWord(w, "AmbColor")) {
      ReadAnimatedColor(parser, light.AmbColor, light.AmbColorStatic);
    } else if (!ReadNodeEntry(parser, light, w, kEveryNodeFlag)) {
      parser.SkipEntry();
    }
  }
  return light;
}

TAttachment ReadAttachment(MdlParser& parser) {
  TAttachment attachment;
  // The value stays -1 when the block gives no AttachmentID.
  attachment.AttachmentID = -1;
  attachment.Node.Name = parser.ReadOptionalName();
  if (!parser.OpenBlock()) return attachment;
  MdlToken word;
  while (parser.NextEntry(word)) {
    const auto w = word.Text;
    if (IsWord(w, "AttachmentID")) {
      attachment.AttachmentID = parser.ReadInt();
    } else if (IsWord(w, "Path")) {
      attachment.Path = parser.ReadString();
    } else if (!ReadNodeEntry(parser, attachment, w, kEveryNodeFlag)) {
      parser.SkipEntry();
    }
  }
  return attachment;
}

TEventObject ReadEventObject(MdlParser& parser) {
  TEventObject event;
  event.Node.Name = parser.ReadOptionalName();
  if (!parser.OpenBlock()) return event;
  MdlToken word;
  while (parser.NextEntry(word)) {
    const auto w = word.Text;
    if (IsWord(w, "EventTrack")) {
      // "EventTrack count { [GlobalSeqId id,] frame, frame, ... }"
      MdlToken countToken;
      // Frames are counted, but the GlobalSeqId pair inside the braces is not: "EventTrack 2 {
      // GlobalSeqId 0, 10, 20 }" yields frames 10 and 20 and passes the check.
      const int64_t count = parser.ReadCount(countToken);
      // A missing '{' leaves the entry loop at once; the error is already recorded.
      if (!parser.OpenBlock()) break;
      event.EventFrames.clear();
      event.EventFrames.reserve(parser.ReserveFor(count, 2));
      while (parser.NextListItem()) {
        // GlobalSeqId is consumed as a keyword plus a number, so it can stand anywhere in the
        // list.
        if (IsWord(parser.Peek().Text, "GlobalSeqId")) {
          parser.Next();
          event.GlobalSeqId = parser.ReadInt();
        } else {
          event.EventFrames.push_back(parser.ReadInt());
        }
      }
      // Fewer frames than the count fail at the count token, while extra frames are kept.
      parser.CheckCount(countToken, count, event.EventFrames.size());
    } else if (IsWord(w, "GlobalSeqId")) {
      // GlobalSeqId may also be its own entry beside EventTrack; whichever value is read last
      // stays.
      event.GlobalSeqId = parser.ReadInt();
    } else if (!ReadNodeEntry(parser, event, w)) {
      parser.SkipEntry();
    }
  }
  return event;
}

TCollisionShape ReadCollisionShape(MdlParser& parser) {
  TCollisionShape shape;
  // A block without a shape keyword is a sphere, and its radius stays at the not-given marker
  // until BoundsRadius is read.
  shape.ShapeType = kShapeSphere;
  shape.BoundsRadius = kNotGiven;
  shape.Node.Name = parser.ReadOptionalName();
  if (!parser.OpenBlock()) return shape;
  MdlToken word;
  while (parser.NextEntry(word)) {
    const auto w = word.Text;
    if (IsWord(w, "Box")) {
      shape.ShapeType = kShapeBox;
    } else if (IsWord(w, "Sphere")) {
      shape.ShapeType = kShapeSphere;
    } else if (IsWord(w, "Plane")) {
      shape.ShapeType = kShapePlane;
    } else if (IsWord(w, "Cylinder")) {
      shape.ShapeType = kShapeCylinder;
    } else if (IsWord(w, "Vertices")) {
      MdlToken countToken;
      const int64_t count = parser.ReadCount(countToken);
      // 7 is the shortest text of one vertex, "{0 0 0}". A list shorter than the count fails,
      // while a longer one is kept.
      parser.ReadCountedList(countToken, count, 7, shape.Vertices,
                             [&parser] { return parser.ReadVec3(); });
    } else if (IsWord(w, "BoundsRadius")) {
      shape.BoundsRadius = parser.ReadFloat();
    } else if (!ReadNodeEntry(parser, shape, w)) {
      parser.SkipEntry();
    }
  }
  return shape;
}

namespace {

// "Target { Position { x, y, z }, Translation count { ... } }"
void ReadCameraTarget(MdlParser& parser, TCamera& camera) {
  // Target has its own braces: Position fills TargetPosition, and Translation fills a
  // three-component track.
  if (!parser.OpenBlock()) return;
  MdlToken word;
  while (parser.NextEntry(word)) {
    if (IsWord(word.Text, "Position")) {
      camera.TargetPosition = parser.ReadVec3();
    } else if (IsWord(word.Text, "Translation")) {
      // ReadTrack appends the track to the model's controllers and returns its index, or -1 on
      // error.
      camera.TargetTranslationTrack = parser.ReadTrack(3);
    } else {
      parser.SkipEntry();
    }
  }
}

}  // namespace

TCamera ReadCamera(MdlParser& parser) {
  TCamera camera;
  // These three start at not-given markers; Position and the tracks keep TCamera's own initial
  // values until they are named.
  camera.FieldOfView = kNotGiven;
  camera.FarClip = kNotGivenLarge;
  camera.NearClip = kNotGivenLarge;
  // A camera's name goes to camera.Name, and the block is read without ReadNodeEntry, so only the
  // entries listed here are taken and all others are skipped.
  camera.Name = parser.ReadOptionalName();
  if (!parser.OpenBlock()) return camera;
  MdlToken word;
  while (parser.NextEntry(word)) {
    const auto w = word.Text;
    if (IsWord(w, "Position")) {
      camera.Position = parser.ReadVec3();
    } else if (IsWord(w, "Translation")) {
      camera.TranslationTrack = parser.ReadTrack(3);
    } else if (IsWord(w, "Rotation")) {
      camera.RotationTrack = parser.ReadTrack(1);  // a roll angle, not a quaternion
    } else if (IsWord(w, "FieldOfView")) {
      camera.FieldOfView = parser.ReadFloat();
    } else if (IsWord(w, "FarClip")) {
      camera.FarClip = parser.ReadFloat();
    } else if (IsWord(w, "NearClip")) {
      camera.NearClip = parser.ReadFloat();
    } else if (IsWord(w, "Target")) {
      ReadCameraTarget(parser, camera);
    } else {
      parser.SkipEntry();
    }
  }
  return camera;
}

}  // namespace tarkel
