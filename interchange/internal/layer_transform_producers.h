#pragma once
// The models that write the layer's own Position, Rotation and Scale: the motion of each frame
// described as a rigid motion (with one scale factor) about the frame centre. Each class adds
// one track to its parent's.
#include <cstddef>
#include <vector>

#include "interchange/internal/keyframe_keys.h"
#include "interchange/keyframe_producer.h"

class TranslationProducer : public KeyframeProducer {
 public:
  TranslationProducer() : TranslationProducer(ExportModel::Translation) {}

  void SetStorage(std::unique_ptr<TW::KeyframeStorage> storage) override;
  std::int32_t Count() const override;
  bool Step() override;

 protected:
  explicit TranslationProducer(ExportModel model) : KeyframeProducer(model) {}
  bool Expresses(const Affine& g) const override;

  // The share of the export inaccuracy that each track's tolerance gets; the most derived
  // constructor sets it.
  float inaccuracy_share = 1;
  std::vector<PositionKey> position_keys;  // the frame centre's image, in pixels
  std::size_t position_cursor = 0;
};

class RigidProducer : public TranslationProducer {
 public:
  RigidProducer() : RigidProducer(ExportModel::Rigid) {}

  void SetStorage(std::unique_ptr<TW::KeyframeStorage> storage) override;
  std::int32_t Count() const override;
  bool Step() override;
  // Whether a Scale stream comes between Position and Rotation.
  virtual bool HasScale() const { return false; }
  // Writes the next Scale key; whether more remain.
  virtual bool StepScale() { return false; }

 protected:
  explicit RigidProducer(ExportModel model) : TranslationProducer(model) {
    inaccuracy_share = 0.5f;
  }
  bool Expresses(const Affine& g) const override;
  void BeginRotation();

  std::vector<ScalarKey> rotation_keys;  // radians
  std::size_t rotation_cursor = 0;
};

class RigidScaleProducer : public RigidProducer {
 public:
  RigidScaleProducer() : RigidProducer(ExportModel::RigidScale) { inaccuracy_share = 1.0f / 3; }

  void SetStorage(std::unique_ptr<TW::KeyframeStorage> storage) override;
  std::int32_t Count() const override;
  bool HasScale() const override { return true; }
  bool StepScale() override;

 protected:
  bool Expresses(const Affine& g) const override;

  std::vector<ScalarKey> scale_keys;  // factor, 1 for 100 percent
  std::size_t scale_cursor = 0;
};
