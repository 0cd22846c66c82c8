#include "model/controller.h"

#include <algorithm>

namespace tarkel {

TController::TController(int32_t interpType, int32_t componentCount, int32_t globalSeqId)
    : GlobalSeqId(globalSeqId),
      interpType_(interpType),
      components_(std::clamp(componentCount, 1, 4)) {}

void TController::SetInterpType(int32_t interpType) {
  const bool had = HasTangents();
  interpType_ = interpType;
  if (had == HasTangents()) return;
  if (!HasTangents()) {
    inTans_ = {};
    outTans_ = {};
  } else if (interpType == kBezier) {
    inTans_ = values_;
    outTans_ = values_;
  } else {
    inTans_.assign(values_.size(), 0.0f);
    outTans_.assign(values_.size(), 0.0f);
  }
}

const TControllerKey TController::Key(std::size_t key) const {
  TControllerKey out;
  out.Frame = frames_[key];
  std::ranges::copy(Value(key), out.Value.begin());
  std::ranges::copy(InTan(key), out.InTan.begin());
  std::ranges::copy(OutTan(key), out.OutTan.begin());
  return out;
}

void TController::ReplaceKey(std::size_t at, const TControllerKey& key) {
  frames_[at] = key.Frame;
  const std::size_t n = static_cast<std::size_t>(components_);
  std::copy_n(key.Value.begin(), n, Value(at).begin());
  if (!HasTangents()) return;
  std::copy_n(key.InTan.begin(), n, InTan(at).begin());
  std::copy_n(key.OutTan.begin(), n, OutTan(at).begin());
}

void TController::InsertKey(std::size_t at, const TControllerKey& key) {
  const std::size_t n = static_cast<std::size_t>(components_);
  frames_.insert(frames_.begin() + static_cast<std::ptrdiff_t>(at), key.Frame);
  auto insert = [&](Floats& floats, const std::array<float, 4>& from) {
    floats.insert(floats.begin() + static_cast<std::ptrdiff_t>(at * n), from.begin(),
                  from.begin() + static_cast<std::ptrdiff_t>(n));
  };
  insert(values_, key.Value);
  if (!HasTangents()) return;
  insert(inTans_, key.InTan);
  insert(outTans_, key.OutTan);
}

void TController::EraseKeys(std::size_t first, std::size_t last) {
  const std::size_t n = static_cast<std::size_t>(components_);
  frames_.erase(frames_.begin() + static_cast<std::ptrdiff_t>(first),
                frames_.begin() + static_cast<std::ptrdiff_t>(last));
  for (Floats* floats : {&values_, &inTans_, &outTans_}) {
    if (floats->empty()) continue;
    floats->erase(floats->begin() + static_cast<std::ptrdiff_t>(first * n),
                  floats->begin() + static_cast<std::ptrdiff_t>(last * n));
  }
}

std::size_t TController::KeyBytes() const {
  return frames_.capacity() * sizeof(int32_t) +
         (values_.capacity() + inTans_.capacity() + outTans_.capacity()) * sizeof(float);
}

void TController::ResizeKeys(std::size_t count) {
  const std::size_t n = static_cast<std::size_t>(components_);
  frames_.resize(count);
  values_.resize(count * n);
  if (!HasTangents()) return;
  inTans_.resize(count * n);
  outTans_.resize(count * n);
}

}  // namespace tarkel
