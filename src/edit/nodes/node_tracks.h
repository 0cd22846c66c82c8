#pragma once

// The tracks a record refers to, for the commands that copy a node's tracks
// or empty those a deleted node leaves behind.

#include <cmath>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "model/model.h"

namespace tarkel {

namespace node_tracks_detail {

// A value-or-track property (see records.h): its track while animated.
template <class Value, class Visit>
void VisitHeld(Value& value, bool isStatic, Visit& visit) {
  if (isStatic) return;
  auto track = static_cast<int32_t>(std::lround(value));
  visit(track);
  if constexpr (!std::is_const_v<Value>) value = static_cast<float>(track);
}

}  // namespace node_tracks_detail

// Calls `visit(track)` with each track index the node record refers to, as
// a reference that may be changed (a const record gives const ones).
template <class Record, class Visit>
void ForEachTrackOf(Record& record, Visit&& visit) {
  using node_tracks_detail::VisitHeld;
  using Plain = std::remove_const_t<Record>;
  visit(record.Node.TranslationTrack);
  visit(record.Node.RotationTrack);
  visit(record.Node.ScalingTrack);
  if constexpr (requires { record.VisibilityTrack; }) visit(record.VisibilityTrack);
  if constexpr (std::is_same_v<Plain, TLight>) {
    VisitHeld(record.AttenuationStart, record.AttenuationStartStatic, visit);
    VisitHeld(record.AttenuationEnd, record.AttenuationEndStatic, visit);
    VisitHeld(record.Intensity, record.IntensityStatic, visit);
    VisitHeld(record.Color.x, record.ColorStatic, visit);
    VisitHeld(record.AmbIntensity, record.AmbIntensityStatic, visit);
    VisitHeld(record.AmbColor.x, record.AmbColorStatic, visit);
  } else if constexpr (std::is_same_v<Plain, TParticleEmitter>) {
    VisitHeld(record.EmissionRate, record.EmissionRateStatic, visit);
    VisitHeld(record.Gravity, record.GravityStatic, visit);
    VisitHeld(record.Longitude, record.LongitudeStatic, visit);
    VisitHeld(record.Latitude, record.LatitudeStatic, visit);
    VisitHeld(record.LifeSpan, record.LifeSpanStatic, visit);
    VisitHeld(record.InitVelocity, record.InitVelocityStatic, visit);
  } else if constexpr (std::is_same_v<Plain, TParticleEmitter2>) {
    VisitHeld(record.Speed, record.SpeedStatic, visit);
    VisitHeld(record.Variation, record.VariationStatic, visit);
    VisitHeld(record.Latitude, record.LatitudeStatic, visit);
    VisitHeld(record.Gravity, record.GravityStatic, visit);
    VisitHeld(record.EmissionRate, record.EmissionRateStatic, visit);
    VisitHeld(record.Width, record.WidthStatic, visit);
    VisitHeld(record.Length, record.LengthStatic, visit);
  } else if constexpr (std::is_same_v<Plain, TPopcornEmitter>) {
    VisitHeld(record.LifeSpan, record.LifeSpanStatic, visit);
    VisitHeld(record.EmissionRate, record.EmissionRateStatic, visit);
    VisitHeld(record.Speed, record.SpeedStatic, visit);
    VisitHeld(record.Color.x, record.ColorStatic, visit);
    VisitHeld(record.Alpha, record.AlphaStatic, visit);
  } else if constexpr (std::is_same_v<Plain, TRibbonEmitter>) {
    VisitHeld(record.HeightAbove, record.HeightAboveStatic, visit);
    VisitHeld(record.HeightBelow, record.HeightBelowStatic, visit);
    VisitHeld(record.Alpha, record.AlphaStatic, visit);
    VisitHeld(record.Color.x, record.ColorStatic, visit);
    if (!record.TextureSlotStatic) visit(record.TextureSlot);
  }
}

// How many references each track of Model::Controllers has from every
// record of the model (layers, geoset and texture animations, cameras and
// nodes of every kind).
std::vector<int32_t> TrackUseCounts(const Model& model);

}  // namespace tarkel
