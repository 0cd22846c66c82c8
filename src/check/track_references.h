#pragma once

// Every reference from a record to a track of Model::Controllers, with the
// place that names the property ("bone \"Head\" rotation"), for the checks
// of tracks and the fixes that renumber texture ids held in tracks.

#include <cstdint>
#include <functional>
#include <string>

#include "model/model.h"

namespace tarkel {

enum class TrackRole {
  Other,
  TextureId,  // a layer's texture track: its keys hold texture indices
};

struct TrackReference {
  int32_t Track = -1;
  std::string Place;
  TrackRole Role = TrackRole::Other;
};

// Calls visit(reference) for each reference that names a track (not -1),
// whether or not the track exists.
void ForEachTrackReference(const Model& model,
                           const std::function<void(const TrackReference&)>& visit);

}  // namespace tarkel
