#pragma once

// Copying the pose of one frame to another: the translation, rotation and
// scaling of every bone and helper, each track sampled as its own kind.

#include <cstdint>
#include <vector>

#include "anim/track_evaluation.h"
#include "model/model.h"

namespace tarkel {

struct PoseEntry {
  int32_t Track = 0;  // index into Controllers
  TrackKind Kind = TrackKind::kTranslation;
  TrackValue Value{};
};

using PoseClipboard = std::vector<PoseEntry>;

// The node tracks on sequence time (global-sequence tracks keep their own
// clock and are not part of a pose), each once, in node order.
std::vector<PoseEntry> PoseTracks(const Model& model);

// Every pose track's value at `frame`.
PoseClipboard CopyPose(const Model& model, int32_t frame, const AnimationInterval& interval);

// The tracks PastePose would write: those still there, of the same shape.
std::vector<int32_t> PasteTargets(const Model& model, const PoseClipboard& pose);

// Writes each copied value as a key at `frame`; tracks keep their
// interpolation.
void PastePose(Model& model, const PoseClipboard& pose, int32_t frame);

}  // namespace tarkel
