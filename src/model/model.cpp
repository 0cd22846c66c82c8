#include "model/model.h"

namespace tarkel {

const TBone* FindNode(const Model& model, int32_t objectId) {
  if (objectId < 0) return nullptr;
  if (!model.Helpers.empty() && objectId >= model.Helpers.front().ObjectId) {
    const int64_t index = int64_t{objectId} - model.Helpers.front().ObjectId;
    return index < static_cast<int64_t>(model.Helpers.size()) ? &model.Helpers[index] : nullptr;
  }
  return static_cast<std::size_t>(objectId) < model.Bones.size() ? &model.Bones[objectId] : nullptr;
}

TBone* FindNode(Model& model, int32_t objectId) {
  return const_cast<TBone*>(FindNode(static_cast<const Model&>(model), objectId));
}

}  // namespace tarkel
