#include "interchange/internal/transform_effect_producers.h"

#include <algorithm>
#include <cmath>

#include "interchange/internal/affine_decomposition.h"
#include "interchange/internal/frame_keys.h"
#include "interchange/internal/keyframe_thinning.h"

namespace {

// The "Transform" parameter that each step state writes.
constexpr int kParameterOfState[] = {2, 4, 5, 6, 7, 8};
constexpr int kUniformScaleParameter = 3;
constexpr int kSkewParameter = 6;

enum State { kPosition, kHeight, kWidth, kSkew, kSkewAxis, kRotation };

struct MixedParts {
  double rotation_rad, width_scale, height_scale, shear;
};

MixedParts decompose_mixed(const types::basic_affine<double>& g) {
  const double m = g.xy * g.xy + g.yy * g.yy;
  const double sh = std::sqrt(m);
  return {std::atan2(-g.xy, g.yy), (g.xx * g.yy - g.xy * g.yx) / sh, sh,
          (g.yx * g.yy + g.xx * g.xy) / m};
}

bool all_finite(double a, double b, double c, double d) {
  return std::isfinite(a) && std::isfinite(b) && std::isfinite(c) && std::isfinite(d);
}

}  // namespace

bool TransformEffectProducer::Expresses(const Affine& g) const {
  return all_finite(centre_image(g, CentreX(), CentreY())) && types::determinant(g) > 0;
}

void TransformEffectProducer::SetStorage(std::unique_ptr<TW::KeyframeStorage> new_storage) {
  KeyframeProducer::SetStorage(std::move(new_storage));
  StartTrack(position_keys);
  StartTrack(rotation_keys);
  StartTrack(height_keys);
  StartTrack(width_keys);
  StartTrack(skew_keys);
  for (std::int32_t f = storage->firstFrame; f < storage->endFrame; ++f) {
    const auto p = centre_image(FrameTransform(f), CentreX(), CentreY());
    position_keys.push_back({p.x, p.y, f});
  }
  storage->SetEffect("Transform");
  SwitchTo(kPosition);
}

void TransformEffectProducer::ThinTracks() {
  const double a = uniform_scale ? 0.25 : 0.2;
  const double e = payload->export_inaccuracy;
  const double diagonal = Diagonal();
  reduce_position_keys(position_keys, static_cast<float>(a * e));
  reduce_angle_keys(rotation_keys, static_cast<float>(a * kSqrt2 / diagonal * e));
  if (uniform_scale) {
    reduce_scalar_keys(height_keys, static_cast<float>(2 * a / diagonal * e));
  } else {
    reduce_scalar_keys(height_keys, static_cast<float>(2 * a / storage->height * e));
    reduce_scalar_keys(width_keys, static_cast<float>(2 * a / storage->width * e));
  }
  reduce_skew_keys(skew_keys, static_cast<float>(2 * a / diagonal * e));
  cursor = 0;
}

std::int32_t TransformEffectProducer::Count() const {
  const std::size_t count = position_keys.size() + rotation_keys.size() + height_keys.size() +
                            (uniform_scale ? 0 : width_keys.size()) + 2 * skew_keys.size();
  return static_cast<std::int32_t>(count);
}

void TransformEffectProducer::SwitchTo(int state) {
  step_state = state;
  const int parameter = kParameterOfState[state];
  if (parameter == 4 && !uniform_scale) {
    // Uniform Scale off, so that Scale Height and Scale Width act apart.
    storage->BeginEffectParameter(kUniformScaleParameter);
    storage->AddKey1(storage->firstFrame, 0);
  }
  storage->BeginEffectParameter(parameter);
  cursor = 0;
}

bool TransformEffectProducer::StepPosition() {
  const PositionKey& key = position_keys[cursor++];
  storage->AddKey2(key.frame, key.x, key.y);
  return cursor < position_keys.size();
}

bool TransformEffectProducer::StepScalar(const std::vector<ScalarKey>& track, double factor) {
  const ScalarKey& key = track[cursor++];
  storage->AddKey1(key.frame, key.value * factor);
  return cursor < track.size();
}

bool TransformEffectProducer::StepSkew(bool axis) {
  const SkewKey& key = skew_keys[cursor++];
  storage->AddKey1(key.frame, (axis ? key.axis_rad : std::atan(key.skew)) * kDegreesPerRadian);
  return cursor < skew_keys.size();
}

bool TransformEffectProducer::Step() {
  if (position_keys.empty()) return false;  // an empty frame window: there is no key to write
  switch (step_state) {
    case kPosition:
      if (!StepPosition()) SwitchTo(kHeight);
      return true;
    case kHeight:
      if (!StepScalar(height_keys, 100)) SwitchTo(uniform_scale ? kSkew : kWidth);
      return true;
    case kWidth:
      if (!StepScalar(width_keys, 100)) SwitchTo(kSkew);
      return true;
    case kSkew:
      if (!StepSkew(false)) SwitchTo(kSkewAxis);
      return true;
    case kSkewAxis:
      if (!StepSkew(true)) SwitchTo(kRotation);
      return true;
    case kRotation:
      return cursor < rotation_keys.size() && StepScalar(rotation_keys, kDegreesPerRadian);
    default:
      return false;
  }
}

bool VerticalSkewProducer::Expresses(const Affine& g) const {
  const VerticalSkewDecomposition d = decompose_vertical_skew(g);
  return TransformEffectProducer::Expresses(g) &&
         all_finite(d.rotation_rad, d.shear, d.width_scale, d.height_scale);
}

void VerticalSkewProducer::SetStorage(std::unique_ptr<TW::KeyframeStorage> new_storage) {
  TransformEffectProducer::SetStorage(std::move(new_storage));
  for (std::int32_t f = storage->firstFrame; f < storage->endFrame; ++f) {
    const VerticalSkewDecomposition d = decompose_vertical_skew(FrameTransform(f));
    rotation_keys.push_back({d.rotation_rad, f});
    height_keys.push_back({d.height_scale, f});
    width_keys.push_back({d.width_scale, f});
    skew_keys.push_back({d.shear, -d.rotation_rad, f});
  }
  ThinTracks();
}

bool UniformScaleProducer::Expresses(const Affine& g) const {
  const UniformDecomposition d = decompose_uniform(g);
  return TransformEffectProducer::Expresses(g) &&
         all_finite(d.scale, d.axis_rad, d.shear, d.rotation_rad);
}

void UniformScaleProducer::SetStorage(std::unique_ptr<TW::KeyframeStorage> new_storage) {
  TransformEffectProducer::SetStorage(std::move(new_storage));
  for (std::int32_t f = storage->firstFrame; f < storage->endFrame; ++f) {
    const UniformDecomposition d = decompose_uniform(FrameTransform(f));
    rotation_keys.push_back({d.rotation_rad, f});
    height_keys.push_back({d.scale, f});
    skew_keys.push_back({d.shear, d.axis_rad, f});
  }
  ThinTracks();
}

bool MixedTransformProducer::Expresses(const Affine& g) const {
  const MixedParts d = decompose_mixed(g);
  return TranslationProducer::Expresses(g) &&
         all_finite(d.rotation_rad, d.width_scale, d.height_scale, d.shear);
}

void MixedTransformProducer::SetStorage(std::unique_ptr<TW::KeyframeStorage> new_storage) {
  // Position comes from the translation model; rotation is this model's own, not the rigid one.
  TranslationProducer::SetStorage(std::move(new_storage));
  StartTrack(rotation_keys);
  StartTrack(scale_keys);
  StartTrack(skew_keys);
  for (std::int32_t f = storage->firstFrame; f < storage->endFrame; ++f) {
    const MixedParts d = decompose_mixed(FrameTransform(f));
    rotation_keys.push_back({d.rotation_rad, f});
    scale_keys.push_back({d.width_scale, d.height_scale, f});
    skew_keys.push_back({d.shear, f});
  }
  const double a = inaccuracy_share;
  const double e = payload->export_inaccuracy;
  const double diagonal = Diagonal();
  const double longer_side = std::max(storage->width, storage->height);
  reduce_angle_keys(rotation_keys, static_cast<float>(a * kSqrt2 / diagonal * e));
  reduce_position_keys(scale_keys, static_cast<float>(2 * a / longer_side * e));
  reduce_scalar_keys(skew_keys, static_cast<float>(2 * a / storage->width * e));
  rotation_cursor = 0;
  scale_cursor = 0;
  skew_cursor = 0;
}

std::int32_t MixedTransformProducer::Count() const {
  return RigidProducer::Count() + static_cast<std::int32_t>(scale_keys.size() + skew_keys.size());
}

bool MixedTransformProducer::StepScale() {
  if (scale_cursor >= scale_keys.size()) return false;
  const PositionKey& key = scale_keys[scale_cursor++];
  storage->AddKey2(key.frame, 100 * key.x, 100 * key.y);
  return scale_cursor < scale_keys.size();
}

bool MixedTransformProducer::Step() {
  if (position_keys.empty()) return false;  // an empty frame window: there is no key to write
  if (step_state < 3) {
    if (RigidProducer::Step()) return true;
    step_state = 3;
    storage->SetEffect("Transform");
    storage->BeginEffectParameter(kSkewParameter);
    return true;
  }
  if (skew_cursor >= skew_keys.size()) return false;
  const ScalarKey& key = skew_keys[skew_cursor++];
  storage->AddKey1(key.frame, std::atan(key.value) * kDegreesPerRadian);
  return skew_cursor < skew_keys.size();
}
