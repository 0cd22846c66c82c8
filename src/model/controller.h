#pragma once

// Animated tracks. A track holds its keys column by column and in proportion
// to what a file holds: one frame and ComponentCount floats per key, and
// tangents only while its interpolation uses them (Hermite, Bezier). Most
// tracks of real models are Linear or DontInterp, and many have one
// component, so a key often takes 8 bytes instead of 52.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

namespace tarkel {

enum InterpolationType : int32_t {
  kDontInterp = 1,
  kLinear = 2,
  kHermite = 3,
  kBezier = 4,
};

// Whether keys of this interpolation carry an in- and an out-tangent.
constexpr bool UsesTangents(int32_t interpType) {
  return interpType == kHermite || interpType == kBezier;
}

// One key as a value, for code that works a key at a time (sampling,
// editing). Only the first ComponentCount floats of each array mean
// anything, the tangents only for tracks that use them.
struct TControllerKey {
  int32_t Frame = 0;
  std::array<float, 4> Value{};
  std::array<float, 4> InTan{};
  std::array<float, 4> OutTan{};
  bool operator==(const TControllerKey&) const = default;
};

// Leaves new elements uninitialised, so that a reader sizes a track once and
// writes every value exactly once.
template <class T>
struct UninitialisedAllocator : std::allocator<T> {
  template <class U>
  struct rebind {
    using other = UninitialisedAllocator<U>;
  };
  UninitialisedAllocator() = default;
  template <class U>
  UninitialisedAllocator(const UninitialisedAllocator<U>&) noexcept {}
  template <class U>
  void construct(U* at) noexcept {
    ::new (static_cast<void*>(at)) U;
  }
  template <class U, class... Args>
  void construct(U* at, Args&&... args) {
    ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
  }
};

// One animated track; all tracks of a model live in Model::Controllers.
class TController {
 public:
  int32_t GlobalSeqId = -1;  // index into GlobalSequences, -1 = sequence time

  TController() = default;
  // `interpType` an InterpolationType (0 only while a reader is filling it);
  // `componentCount` 1 scalar, 3 vector or colour, 4 quaternion.
  TController(int32_t interpType, int32_t componentCount, int32_t globalSeqId = -1);

  int32_t InterpType() const { return interpType_; }
  int32_t ComponentCount() const { return components_; }
  bool HasTangents() const { return UsesTangents(interpType_); }
  // Keeps every key. Tangents gained start flat: zero slopes for Hermite,
  // control points on the key's value for Bezier; tangents lost are dropped;
  // between Hermite and Bezier they stay as they are.
  void SetInterpType(int32_t interpType);

  std::size_t KeyCount() const { return frames_.size(); }
  bool Empty() const { return frames_.empty(); }
  std::span<const int32_t> Frames() const { return frames_; }
  int32_t Frame(std::size_t key) const { return frames_[key]; }
  void SetFrame(std::size_t key, int32_t frame) { frames_[key] = frame; }
  // ComponentCount floats; the tangents are empty for tracks without them.
  std::span<const float> Value(std::size_t key) const { return Slice<const float>(values_, key); }
  std::span<float> Value(std::size_t key) { return Slice<float>(values_, key); }
  std::span<const float> InTan(std::size_t key) const { return Slice<const float>(inTans_, key); }
  std::span<float> InTan(std::size_t key) { return Slice<float>(inTans_, key); }
  std::span<const float> OutTan(std::size_t key) const { return Slice<const float>(outTans_, key); }
  std::span<float> OutTan(std::size_t key) { return Slice<float>(outTans_, key); }

  // The key as a value; the floats beyond ComponentCount, and the tangents of
  // a track without them, are 0.
  const TControllerKey Key(std::size_t key) const;
  // Overwrites key `at`, or inserts `key` before index `at` (KeyCount()
  // appends); its tangents are kept only when the track has tangents.
  void ReplaceKey(std::size_t at, const TControllerKey& key);
  void InsertKey(std::size_t at, const TControllerKey& key);
  void AppendKey(const TControllerKey& key) { InsertKey(KeyCount(), key); }
  // Removes the keys first .. last - 1.
  void EraseKeys(std::size_t first, std::size_t last);

  // For readers: `count` keys, whose frames, values and tangents the reader
  // then writes through the spans below; entries beyond the old count start
  // uninitialised.
  void ResizeKeys(std::size_t count);
  std::span<int32_t> Frames() { return frames_; }
  std::span<float> Values() { return values_; }    // key after key
  std::span<float> InTans() { return inTans_; }    // empty without tangents
  std::span<float> OutTans() { return outTans_; }  // empty without tangents
  std::span<const float> Values() const { return values_; }

  // The memory the keys hold, for budgets such as the undo history's.
  std::size_t KeyBytes() const;

  bool operator==(const TController&) const = default;

 private:
  // The floats of one key; empty when the array is (tangents of a track
  // without them).
  template <class Element, class Array>
  std::span<Element> Slice(Array& floats, std::size_t key) const {
    if (floats.empty()) return {};
    const auto n = static_cast<std::size_t>(components_);
    return std::span<Element>(floats.data() + key * n, n);
  }

  using Floats = std::vector<float, UninitialisedAllocator<float>>;
  int32_t interpType_ = 0;
  int32_t components_ = 1;
  std::vector<int32_t, UninitialisedAllocator<int32_t>> frames_;
  Floats values_;
  Floats inTans_;
  Floats outTans_;
};

}  // namespace tarkel
