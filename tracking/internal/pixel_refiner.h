// Pixel-level refinement of a frame-to-frame motion: the key frame's mask pixels are the
// samples; a candidate transformation T (key-frame positions into the next frame) is measured
// by its colour discrepancy and improved by repeated solves of the main model, keeping the best
// transformation met. With intensive estimation an optic-flow model continues from there.
#pragma once

#include <memory>
#include <vector>

#include "image/bitmask.h"
#include "image/image.h"
#include "model/types/affine.h"
#include "model/types/enumerations.h"
#include "tracking/internal/bilinear_sampling.h"
#include "tracking/internal/float_image.h"
#include "tracking/internal/refinement_model.h"

struct RefinerState {
  types::basic_affine<double> transform;
  types::basic_affine<double> amendment;  // every amendment applied since SetTransform
  double discrepancy = -1.0;              // negative: not evaluated yet
};

class PixelRefiner {
 public:
  static constexpr double not_measured = -1.0;

  void Init(const types::basic_affine<double>& t0, const FloatImage& key,
            const img::bitmask& mask, TransformClass transform_class, bool intensive);
  void SetTransform(const types::basic_affine<double>& t, double discrepancy);
  // Measures the state's transform on the next frame. Without a model there is nothing to
  // measure: not_measured. When no sample lands inside the next frame: +infinity.
  double Discrepancy(const FloatImage& next, TimingTree* timing);
  void Refine(const FloatImage& next, unsigned iterations, TimingTree* timing);

  bool HasModel() const { return main_ != nullptr; }
  const RefinerState& State() const { return state_; }
  const std::vector<PixelSample>& Samples() const { return samples_; }
  const RefinementModel* MainModel() const { return main_.get(); }
  const RefinementModel* ExtraModel() const { return extra_.get(); }

 private:
  static std::unique_ptr<RefinementModel> CreateMainModel(TransformClass c);
  static std::unique_ptr<RefinementModel> CreateExtraModel(TransformClass c);
  // A mask pixel off the key frame's edge whose place under t0 lies well inside the frame.
  bool IsSample(const types::basic_affine<double>& t0, const img::bitmask& mask, int x, int y) const;
  void CollectSamples(const types::basic_affine<double>& t0, const FloatImage& key,
                      const img::bitmask& mask);
  void Iterate(const FloatImage& next, unsigned count, TimingTree* timing);
  bool ResidualsCurrent() const;

  std::unique_ptr<RefinementModel> main_;
  std::unique_ptr<RefinementModel> extra_;
  int width_ = 0;
  int height_ = 0;
  std::vector<PixelSample> samples_;
  RefinerState state_;
  // Which model's right-hand sides belong to which transformation, so that a solve never
  // works on the residuals of another candidate.
  const RefinementModel* residual_model_ = nullptr;
  types::basic_affine<double> residual_transform_;
};
