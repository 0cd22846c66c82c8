#pragma once

// Small models built in code for the animation tests.

#include <cmath>
#include <cstdint>
#include <initializer_list>

#include "anim/quaternion.h"
#include "anim/track_evaluation.h"
#include "model/model.h"

namespace tarkel::test {

struct Key {
  int32_t Frame;
  TrackValue Value;
  TrackValue InTan{};
  TrackValue OutTan{};
};

// Appends a track and returns its index.
inline int32_t AddTrack(Model& model, int32_t interpType, int32_t components,
                        std::initializer_list<Key> keys, int32_t globalSeqId = -1) {
  TController track(interpType, components, globalSeqId);
  for (const Key& key : keys) track.AppendKey({key.Frame, key.Value, key.InTan, key.OutTan});
  model.Controllers.push_back(track);
  return static_cast<int32_t>(model.Controllers.size() - 1);
}

// Appends a bone whose ObjectId is its index, with its pivot; returns the id.
inline int32_t AddBone(Model& model, int32_t parent, Vec3 pivot) {
  TBone bone;
  bone.Node.ObjectId = static_cast<int32_t>(model.Bones.size());
  bone.Node.Parent = parent;
  model.Bones.push_back(bone);
  if (model.PivotPoints.size() <= static_cast<std::size_t>(bone.Node.ObjectId)) {
    model.PivotPoints.resize(bone.Node.ObjectId + 1);
  }
  model.PivotPoints[bone.Node.ObjectId] = pivot;
  return bone.Node.ObjectId;
}

// A rotation of `degrees` about the unit axis (x, y, z).
inline Quaternion AxisAngle(float x, float y, float z, float degrees) {
  const float half = degrees * static_cast<float>(M_PI) / 360.0f;
  const float s = std::sin(half);
  return {x * s, y * s, z * s, std::cos(half)};
}

}  // namespace tarkel::test
