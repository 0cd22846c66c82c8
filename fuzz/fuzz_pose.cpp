// A model that reads (MDX by its signature, MDL otherwise) is posed at the
// start, middle and end of its first sequences and at frame 0 of the whole
// timeline. Posing never crashes, and when every value it works from is
// finite and moderate the posed vertices, nodes, colours and alphas are
// finite too.

#include <algorithm>
#include <cmath>

#include "anim/node_order.h"
#include "anim/pose_model.h"
#include "anim/track_evaluation.h"
#include "formats/mdl/mdl_reader.h"
#include "formats/mdx/mdx_reader.h"
#include "fuzz_support.h"

namespace tarkel {
namespace {

constexpr std::size_t kSequencesPosed = 4;

// Bounds under which posing cannot overflow a float however the nodes chain:
// 32 nested scalings of 4 times a position of 10^4 stay far below 10^38.
constexpr std::size_t kMostNodesChecked = 32;
constexpr float kLargestTrackValue = 4;
constexpr float kLargestPosition = 1e4f;

bool Moderate(float value, float bound) {
  return std::isfinite(value) && std::fabs(value) <= bound;
}

bool Moderate(const Vec3& v, float bound) {
  return Moderate(v.x, bound) && Moderate(v.y, bound) && Moderate(v.z, bound);
}

bool Finite(const Vec3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Whether the rest pose, the pivots and every track's value at `frame`
// (blended without normalising, as a translation is) are moderate.
bool ModerateInputs(const Model& model, int32_t frame, const AnimationInterval& interval) {
  if (NodeCount(model) > kMostNodesChecked) return false;
  for (const TGeoset& geoset : model.Geosets) {
    for (const Vec3& v : geoset.Vertices) {
      if (!Moderate(v, kLargestPosition)) return false;
    }
  }
  for (const Vec3& pivot : model.PivotPoints) {
    if (!Moderate(pivot, kLargestPosition)) return false;
  }
  for (std::size_t track = 0; track < model.Controllers.size(); ++track) {
    const TrackValue value =
        EvaluateTrack(model, static_cast<int32_t>(track), frame, TrackKind::kTranslation, interval);
    for (const float component : value) {
      if (!Moderate(component, kLargestTrackValue)) return false;
    }
  }
  return true;
}

void PoseAndCheck(Model& model, int32_t frame, const AnimationInterval& interval,
                  PosedVertices& posed) {
  PoseModel(model, frame, interval, posed);
  if (!ModerateInputs(model, frame, interval)) return;
  for (const auto& vertices : posed) {
    for (const Vec3& v : vertices) fuzz::Require(Finite(v), "a posed vertex is not finite");
  }
  for (std::size_t i = 0; i < NodeCount(model); ++i) {
    fuzz::Require(Finite(NodeAt(model, i).Derived.PosePosition), "a posed node is not finite");
  }
  for (const TGeoset& geoset : model.Geosets) {
    fuzz::Require(Finite(geoset.Derived.CurrentColor) && std::isfinite(geoset.Derived.CurrentAlpha),
                  "a posed colour or alpha is not finite");
  }
}

}  // namespace
}  // namespace tarkel

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace tarkel;
  const std::string_view bytes = fuzz::Bytes(data, size);
  auto loaded = bytes.substr(0, 4) == "MDLX" ? ReadMdxBytes(bytes, "fuzz.mdx")
                                             : ReadMdlText(bytes, "fuzz.mdl");
  if (!loaded) return 0;
  Model& model = loaded->Value;
  PosedVertices posed;
  PoseAndCheck(model, 0, kWholeTimeline, posed);
  const std::size_t sequences = std::min(model.Sequences.size(), kSequencesPosed);
  for (std::size_t s = 0; s < sequences; ++s) {
    const TSequence sequence = model.Sequences[s];
    const AnimationInterval interval{sequence.IntervalStart, sequence.IntervalEnd};
    const auto middle =
        static_cast<int32_t>((int64_t{sequence.IntervalStart} + sequence.IntervalEnd) / 2);
    for (const int32_t frame : {sequence.IntervalStart, middle, sequence.IntervalEnd}) {
      PoseAndCheck(model, frame, interval, posed);
    }
  }
  return 0;
}
