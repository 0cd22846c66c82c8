/*
 * Lists every place where a record's property refers to a track, passing the visitor the track
 * index, a label of owner and property, and a role. ForEachTrackReference walks material layers,
 * texture animations, geoset animations, every node record and cameras, in that order.
 * ReferenceVisitor drops negative indices and static value-or-track properties before calling the
 * visitor, and VisitNodeTracks picks each node kind's animated properties at compile time. The
 * visitor keeps only a reference to the caller's function, so it lives just for one call.
 */
#include "check/track_references.h"

#include <cmath>
#include <type_traits>

#include "check/node_records.h"

namespace tarkel {

namespace {

// Wraps the caller's function so every property goes through the same filtering and labelling.
class ReferenceVisitor {
 public:
  explicit ReferenceVisitor(const std::function<void(const TrackReference&)>& visit)
      : visit_(visit) {}

  // A negative index means no track; the label joins owner and property with a space, e.g.
  // "material 0 layer 1 alpha".
  void Track(int32_t track, const std::string& owner, const char* property,
             TrackRole role = TrackRole::Other) const {
    if (track < 0) return;
    visit_(TrackReference{track, owner + " " + property, role});
  }
  // A value-or-track property (records.h): the float holds the track while
  // it is animated.
  void Held(float value, bool isStatic, const std::string& owner, const char* property) const {
    // A static property holds a plain value rather than a track, and a non-finite float has no
    // index; a finite one is rounded to the nearest index, so 3.0 gives track 3.
    if (isStatic || !std::isfinite(value)) return;
    Track(static_cast<int32_t>(std::lround(value)), owner, property);
  }

 private:
  const std::function<void(const TrackReference&)>& visit_;
};

// Every node has translation, rotation and scaling; visibility is visited only for record types
// that declare a VisibilityTrack member.
template <class Record>
void VisitNodeTracks(const Record& record, const std::string& owner, const ReferenceVisitor& v) {
  v.Track(record.Node.TranslationTrack, owner, "translation");
  v.Track(record.Node.RotationTrack, owner, "rotation");
  v.Track(record.Node.ScalingTrack, owner, "scaling");
  if constexpr (requires { record.VisibilityTrack; }) {
    v.Track(record.VisibilityTrack, owner, "visibility");
  }
  if constexpr (std::is_same_v<Record, TLight>) {
    v.Held(record.AttenuationStart, record.AttenuationStartStatic, owner, "attenuation start");
    v.Held(record.AttenuationEnd, record.AttenuationEndStatic, owner, "attenuation end");
    v.Held(record.Intensity, record.IntensityStatic, owner, "intensity");
    // For a colour, the track index is read from the x component.
    v.Held(record.Color.x, record.ColorStatic, owner, "colour");
    v.Held(record.AmbIntensity, record.AmbIntensityStatic, owner, "ambient intensity");
    v.Held(record.AmbColor.x, record.AmbColorStatic, owner, "ambient colour");
  } else if constexpr (std::is_same_v<Record, TParticleEmitter>) {
    v.Held(record.EmissionRate, record.EmissionRateStatic, owner, "emission rate");
    v.Held(record.Gravity, record.GravityStatic, owner, "gravity");
    v.Held(record.Longitude, record.LongitudeStatic, owner, "longitude");
    v.Held(record.Latitude, record.LatitudeStatic, owner, "latitude");
    v.Held(record.LifeSpan, record.LifeSpanStatic, owner, "life span");
    v.Held(record.InitVelocity, record.InitVelocityStatic, owner, "initial velocity");
  } else if constexpr (std::is_same_v<Record, TParticleEmitter2>) {
    v.Held(record.Speed, record.SpeedStatic, owner, "speed");
    v.Held(record.Variation, record.VariationStatic, owner, "variation");
    v.Held(record.Latitude, record.LatitudeStatic, owner, "latitude");
    v.Held(record.Gravity, record.GravityStatic, owner, "gravity");
    v.Held(record.EmissionRate, record.EmissionRateStatic, owner, "emission rate");
    v.Held(record.Width, record.WidthStatic, owner, "width");
    v.Held(record.Length, record.LengthStatic, owner, "length");
  } else if constexpr (std::is_same_v<Record, TPopcornEmitter>) {
    v.Held(record.LifeSpan, record.LifeSpanStatic, owner, "life span");
    v.Held(record.EmissionRate, record.EmissionRateStatic, owner, "emission rate");
    v.Held(record.Speed, record.SpeedStatic, owner, "speed");
    v.Held(record.Color.x, record.ColorStatic, owner, "colour");
    v.Held(record.Alpha, record.AlphaStatic, owner, "alpha");
  } else if constexpr (std::is_same_v<Record, TRibbonEmitter>) {
    v.Held(record.HeightAbove, record.HeightAboveStatic, owner, "height above");
    v.Held(record.HeightBelow, record.HeightBelowStatic, owner, "height below");
    v.Held(record.Alpha, record.AlphaStatic, owner, "alpha");
    v.Held(record.Color.x, record.ColorStatic, owner, "colour");
    // The texture slot is passed to Track directly, without Held's finiteness check or rounding.
    if (!record.TextureSlotStatic) v.Track(record.TextureSlot, owner, "texture slot");
  }
}

}  // namespace

void ForEachTrackReference(const Model& model,
                           const std::function<void(const TrackReference&)>& visit) {
  const ReferenceVisitor v(visit);
  for (std::size_t m = 0; m < model.Materials.size(); ++m) {
    const auto& layers = model.Materials[m].Layers;
    for (std::size_t l = 0; l < layers.size(); ++l) {
      const TLayer& layer = layers[l];
      const std::string owner = "material " + std::to_string(m) + " layer " + std::to_string(l);
      v.Track(layer.AlphaTrack, owner, "alpha");
      // Tagged TextureId so a consumer can tell the tracks whose key values are texture indices.
      v.Track(layer.TextureTrack, owner, "texture id", TrackRole::TextureId);
      v.Track(layer.EmissiveGainTrack, owner, "emissive gain");
      v.Track(layer.FresnelColorTrack, owner, "fresnel colour");
      v.Track(layer.FresnelOpacityTrack, owner, "fresnel opacity");
      v.Track(layer.FresnelTeamColorTrack, owner, "fresnel team colour");
      // Each entry of a layer's texture list has its own texture track, labelled with its position
      // after the layer.
      for (std::size_t t = 0; t < layer.Textures.size(); ++t) {
        v.Track(layer.Textures[t].TextureTrack, owner + " texture " + std::to_string(t),
                "texture id", TrackRole::TextureId);
      }
    }
  }
  for (std::size_t i = 0; i < model.TextureAnims.size(); ++i) {
    const TTextureAnim& anim = model.TextureAnims[i];
    const std::string owner = "texture animation " + std::to_string(i);
    v.Track(anim.TranslationTrack, owner, "translation");
    v.Track(anim.RotationTrack, owner, "rotation");
    v.Track(anim.ScalingTrack, owner, "scaling");
  }
  for (std::size_t i = 0; i < model.GeosetAnims.size(); ++i) {
    const TGeosetAnim& anim = model.GeosetAnims[i];
    const std::string owner = "geoset animation " + std::to_string(i);
    v.Track(anim.AlphaTrack, owner, "alpha");
    v.Track(anim.ColorTrack, owner, "colour");
  }
  // The owner names the kind and quoted node name, giving labels such as "bone \"Head\" rotation".
  ForEachNodeRecord(model, [&](const char* kind, const auto& record) {
    VisitNodeTracks(record, NodePlace(kind, record.Node), v);
  });
  for (const TCamera& camera : model.Cameras) {
    // Cameras are not node records, so they get their own loop and are named by their quoted name.
    const std::string owner = "camera " + Quoted(camera.Name);
    v.Track(camera.TranslationTrack, owner, "translation");
    v.Track(camera.RotationTrack, owner, "rotation");
    v.Track(camera.TargetTranslationTrack, owner, "target translation");
  }
}

}  // namespace tarkel
