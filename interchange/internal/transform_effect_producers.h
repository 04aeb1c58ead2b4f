#pragma once
// The models for general affine motion. "Affine (Vertical Skew)" and "Affine (Uniform Scale)"
// describe it entirely with the parameters of the host's "Transform" effect; "Affine (Mixed
// Transform)" fills the layer's Position, Scale and Rotation and adds a "Transform" effect
// that carries only the skew.
#include <cstddef>
#include <vector>

#include "interchange/internal/keyframe_keys.h"
#include "interchange/keyframe_producer.h"
#include "interchange/internal/layer_transform_producers.h"

class TransformEffectProducer : public KeyframeProducer {
 public:
  void SetStorage(std::unique_ptr<TW::KeyframeStorage> storage) override;
  std::int32_t Count() const override;
  bool Step() override;

 protected:
  TransformEffectProducer(ExportModel model, bool uniform)
      : KeyframeProducer(model), uniform_scale(uniform) {}
  // Position and a positive determinant: the decompositions hold for nothing else.
  bool Expresses(const Affine& g) const override;
  void ThinTracks();

  bool uniform_scale;
  std::vector<PositionKey> position_keys;  // pixels
  std::vector<ScalarKey> rotation_keys;    // radians
  std::vector<ScalarKey> height_keys;      // factor
  std::vector<ScalarKey> width_keys;       // factor; empty when uniform_scale
  std::vector<SkewKey> skew_keys;

 private:
  void SwitchTo(int state);
  bool StepPosition();
  bool StepScalar(const std::vector<ScalarKey>& track, double factor);
  bool StepSkew(bool axis);

  std::size_t cursor = 0;  // in the track of the current state
};

class VerticalSkewProducer : public TransformEffectProducer {
 public:
  VerticalSkewProducer() : TransformEffectProducer(ExportModel::VerticalSkew, false) {}
  void SetStorage(std::unique_ptr<TW::KeyframeStorage> storage) override;

 protected:
  bool Expresses(const Affine& g) const override;
};

class UniformScaleProducer : public TransformEffectProducer {
 public:
  UniformScaleProducer() : TransformEffectProducer(ExportModel::UniformScale, true) {}
  void SetStorage(std::unique_ptr<TW::KeyframeStorage> storage) override;

 protected:
  bool Expresses(const Affine& g) const override;
};

// Linear part = R(rotation) · diag(sw, sh) · V(shear): shear, then scale, then rotation. sw is
// negative for a mirrored motion, which this model can carry.
class MixedTransformProducer : public RigidProducer {
 public:
  MixedTransformProducer() : RigidProducer(ExportModel::MixedTransform) {
    inaccuracy_share = 0.25f;
  }

  void SetStorage(std::unique_ptr<TW::KeyframeStorage> storage) override;
  std::int32_t Count() const override;
  bool Step() override;
  bool HasScale() const override { return true; }
  bool StepScale() override;

 protected:
  bool Expresses(const Affine& g) const override;

  std::vector<PositionKey> scale_keys;  // X and Y scale factors
  std::vector<ScalarKey> skew_keys;     // shear factor
  std::size_t scale_cursor = 0;
  std::size_t skew_cursor = 0;
};
