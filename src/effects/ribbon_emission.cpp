#include "effects/ribbon_emission.h"

#include "effects/effect_tracks.h"

namespace tarkel {

void StepRibbonEmitter(const Model& model, const TRibbonEmitter& emitter,
                       const AnimationInterval& interval, const EffectStep& step,
                       const EmitterPlacement& placement, RibbonEmitterState& state) {
  state.Edges.Retire(step.Index, emitter.LifeSpan);
  if (!(emitter.LifeSpan > 0)) return;
  if (!VisibleAt(model, emitter.VisibilityTrack, step.Frame, interval)) return;
  const std::size_t count =
      state.Edges.Owe(static_cast<double>(emitter.EmissionRate) * step.Seconds);
  if (count == 0) return;

  const float above =
      ValueOrTrack(model, emitter.HeightAbove, emitter.HeightAboveStatic, step.Frame, interval);
  const float below =
      ValueOrTrack(model, emitter.HeightBelow, emitter.HeightBelowStatic, step.Frame, interval);
  const RibbonEdge edge{placement.Place({0, above, 0}), placement.Place({0, -below, 0}),
                        step.Index};
  // A rate above the step rate leaves several edges on one spot: the count
  // stays what the rate says while the drawn strip is unchanged.
  state.Edges.Push(edge, count);
}

}  // namespace tarkel
