#include "interchange/internal/layer_transform_producers.h"

#include <cmath>

#include "interchange/internal/frame_keys.h"
#include "interchange/internal/keyframe_thinning.h"

namespace {

enum LayerStream { kPosition = 1, kScale = 2, kRotation = 3 };

}  // namespace

bool TranslationProducer::Expresses(const Affine& g) const {
  return all_finite(centre_image(g, CentreX(), CentreY()));
}

void TranslationProducer::SetStorage(std::unique_ptr<TW::KeyframeStorage> new_storage) {
  KeyframeProducer::SetStorage(std::move(new_storage));
  StartTrack(position_keys);
  for (std::int32_t f = storage->firstFrame; f < storage->endFrame; ++f) {
    const auto p = centre_image(FrameTransform(f), CentreX(), CentreY());
    position_keys.push_back({p.x, p.y, f});
  }
  reduce_position_keys(position_keys, inaccuracy_share * payload->export_inaccuracy);
  step_state = 0;
  storage->BeginLayerStream(kPosition);
  position_cursor = 0;
}

std::int32_t TranslationProducer::Count() const {
  return static_cast<std::int32_t>(position_keys.size());
}

bool TranslationProducer::Step() {
  if (position_cursor >= position_keys.size()) return false;
  const PositionKey& key = position_keys[position_cursor++];
  storage->AddKey2(key.frame, key.x, key.y);
  return position_cursor < position_keys.size();
}

bool RigidProducer::Expresses(const Affine& g) const {
  return TranslationProducer::Expresses(g) && std::isfinite(rigid_angle(g));
}

void RigidProducer::SetStorage(std::unique_ptr<TW::KeyframeStorage> new_storage) {
  TranslationProducer::SetStorage(std::move(new_storage));
  StartTrack(rotation_keys);
  for (std::int32_t f = storage->firstFrame; f < storage->endFrame; ++f) {
    rotation_keys.push_back({rigid_angle(FrameTransform(f)), f});
  }
  reduce_angle_keys(rotation_keys, static_cast<float>(inaccuracy_share * kSqrt2 / Diagonal() *
                                                      payload->export_inaccuracy));
}

std::int32_t RigidProducer::Count() const {
  return TranslationProducer::Count() + static_cast<std::int32_t>(rotation_keys.size());
}

void RigidProducer::BeginRotation() {
  step_state = 2;
  storage->BeginLayerStream(kRotation);
  rotation_cursor = 0;
}

bool RigidProducer::Step() {
  switch (step_state) {
    case 0:
      if (position_cursor >= position_keys.size()) return false;  // an empty frame window
      if (TranslationProducer::Step()) return true;
      if (HasScale()) {
        step_state = 1;
        storage->BeginLayerStream(kScale);
      } else {
        BeginRotation();
      }
      return true;
    case 1:
      if (!StepScale()) BeginRotation();
      return true;
    case 2: {
      if (rotation_cursor >= rotation_keys.size()) return false;
      const ScalarKey& key = rotation_keys[rotation_cursor++];
      storage->AddKey1(key.frame, key.value * kDegreesPerRadian);
      return rotation_cursor < rotation_keys.size();
    }
    default:
      return false;
  }
}

bool RigidScaleProducer::Expresses(const Affine& g) const {
  return RigidProducer::Expresses(g) && std::isfinite(rigid_scale(g));
}

void RigidScaleProducer::SetStorage(std::unique_ptr<TW::KeyframeStorage> new_storage) {
  RigidProducer::SetStorage(std::move(new_storage));
  StartTrack(scale_keys);
  for (std::int32_t f = storage->firstFrame; f < storage->endFrame; ++f) {
    scale_keys.push_back({rigid_scale(FrameTransform(f)), f});
  }
  reduce_scalar_keys(scale_keys, static_cast<float>(inaccuracy_share * 2 / Diagonal() *
                                                    payload->export_inaccuracy));
  scale_cursor = 0;
}

std::int32_t RigidScaleProducer::Count() const {
  return RigidProducer::Count() + static_cast<std::int32_t>(scale_keys.size());
}

bool RigidScaleProducer::StepScale() {
  if (scale_cursor >= scale_keys.size()) return false;
  const ScalarKey& key = scale_keys[scale_cursor++];
  storage->AddKey2(key.frame, 100 * key.value, 100 * key.value);
  return scale_cursor < scale_keys.size();
}
