#pragma once

// Tracks live in Model::Controllers in the order a reader met them, so the
// same model read from two texts that order their blocks differently numbers
// its tracks differently. RenumberTracksByUse gives the tracks the order in
// which the records refer to them (records in array order, fields in a fixed
// order), so two such models compare equal exactly when they hold the same
// tracks in the same places.

#include <cmath>
#include <vector>

#include "model/model.h"

namespace tarkel {

namespace track_numbering_detail {

template <class Visit>
void TrackOrValue(float& value, bool isStatic, Visit& visit) {
  if (isStatic) return;
  auto index = static_cast<int32_t>(std::lround(value));
  visit(index);
  value = static_cast<float>(index);
}

template <class Transformed, class Visit>
void Transform(Transformed& record, Visit& visit) {
  visit(record.TranslationTrack);
  visit(record.RotationTrack);
  visit(record.ScalingTrack);
}

}  // namespace track_numbering_detail

// Calls visit(int32_t&) for every track reference of the model.
template <class Visit>
void ForEachTrackReference(Model& model, Visit visit) {
  using track_numbering_detail::TrackOrValue;
  using track_numbering_detail::Transform;
  for (auto& material : model.Materials) {
    for (auto& layer : material.Layers) {
      visit(layer.TextureTrack);
      visit(layer.AlphaTrack);
    }
  }
  for (auto& anim : model.TextureAnims) Transform(anim, visit);
  for (auto& anim : model.GeosetAnims) {
    visit(anim.AlphaTrack);
    visit(anim.ColorTrack);
  }
  for (auto* nodes : {&model.Bones, &model.Helpers}) {
    for (auto& node : *nodes) {
      Transform(node.Node, visit);
      visit(node.VisibilityTrack);
    }
  }
  for (auto& light : model.Lights) {
    Transform(light.Node, visit);
    visit(light.VisibilityTrack);
    TrackOrValue(light.AttenuationStart, light.AttenuationStartStatic, visit);
    TrackOrValue(light.AttenuationEnd, light.AttenuationEndStatic, visit);
    TrackOrValue(light.Intensity, light.IntensityStatic, visit);
    TrackOrValue(light.Color.x, light.ColorStatic, visit);
    TrackOrValue(light.AmbIntensity, light.AmbIntensityStatic, visit);
    TrackOrValue(light.AmbColor.x, light.AmbColorStatic, visit);
  }
  for (auto& attachment : model.Attachments) {
    Transform(attachment.Node, visit);
    visit(attachment.VisibilityTrack);
  }
  for (auto& emitter : model.ParticleEmitters) {
    Transform(emitter.Node, visit);
    visit(emitter.VisibilityTrack);
    TrackOrValue(emitter.EmissionRate, emitter.EmissionRateStatic, visit);
    TrackOrValue(emitter.Gravity, emitter.GravityStatic, visit);
    TrackOrValue(emitter.Longitude, emitter.LongitudeStatic, visit);
    TrackOrValue(emitter.Latitude, emitter.LatitudeStatic, visit);
    TrackOrValue(emitter.LifeSpan, emitter.LifeSpanStatic, visit);
    TrackOrValue(emitter.InitVelocity, emitter.InitVelocityStatic, visit);
  }
  for (auto& emitter : model.ParticleEmitters2) {
    Transform(emitter.Node, visit);
    visit(emitter.VisibilityTrack);
    TrackOrValue(emitter.Speed, emitter.SpeedStatic, visit);
    TrackOrValue(emitter.Variation, emitter.VariationStatic, visit);
    TrackOrValue(emitter.Latitude, emitter.LatitudeStatic, visit);
    TrackOrValue(emitter.Gravity, emitter.GravityStatic, visit);
    TrackOrValue(emitter.EmissionRate, emitter.EmissionRateStatic, visit);
    TrackOrValue(emitter.Width, emitter.WidthStatic, visit);
    TrackOrValue(emitter.Length, emitter.LengthStatic, visit);
  }
  for (auto& emitter : model.RibbonEmitters) {
    Transform(emitter.Node, visit);
    visit(emitter.VisibilityTrack);
    TrackOrValue(emitter.HeightAbove, emitter.HeightAboveStatic, visit);
    TrackOrValue(emitter.HeightBelow, emitter.HeightBelowStatic, visit);
    TrackOrValue(emitter.Alpha, emitter.AlphaStatic, visit);
    TrackOrValue(emitter.Color.x, emitter.ColorStatic, visit);
    if (!emitter.TextureSlotStatic) visit(emitter.TextureSlot);
  }
  for (auto& camera : model.Cameras) {
    visit(camera.TranslationTrack);
    visit(camera.RotationTrack);
    visit(camera.TargetTranslationTrack);
  }
  for (auto& event : model.EventObjects) Transform(event.Node, visit);
  for (auto& shape : model.CollisionShapes) Transform(shape.Node, visit);
}

// Renumbers the tracks in order of first reference; tracks no record refers
// to are dropped (a written file cannot hold them).
inline Model RenumberTracksByUse(Model model) {
  const auto count = static_cast<int32_t>(model.Controllers.size());
  std::vector<int32_t> newIndex(model.Controllers.size(), -1);
  std::vector<TController> ordered;
  ForEachTrackReference(model, [&](int32_t& track) {
    if (track < 0 || track >= count) return;
    if (newIndex[track] < 0) {
      newIndex[track] = static_cast<int32_t>(ordered.size());
      ordered.push_back(model.Controllers[track]);
    }
    track = newIndex[track];
  });
  model.Controllers = std::move(ordered);
  return model;
}

}  // namespace tarkel
