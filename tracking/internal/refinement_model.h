// The solvers of the pixel-level refinement: a linearised brightness-constancy system over the
// mask pixels whose unknowns are a small corrective motion (the amendment) of the segment's
// motion model. Least-squares models solve it through a fixed decomposition of the design;
// flow models fit the model in closed form to the normal flow of every equation.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "core/timing_tree.h"
#include "image/pixel.h"
#include "model/types/affine.h"
#include "tracking/internal/float_image.h"
#include "tracking/internal/least_squares_workspace.h"
#include "tracking/internal/point_pair_sums.h"

struct PixelSample {
  img::bgra_half key;  // the key image's colour, as the key image holds it
  float energy = 0.0f;  // squared gradients over the four channels
  int x = 0;
  int y = 0;
};

// What the refinement's gate adds up over a block of samples.
struct GateSums {
  double sum = 0.0;
  unsigned ignored = 0, compared = 0;
};

// The samples' places in the next frame: under t, in image.
struct MovedSamples {
  const types::basic_affine<double>& t;
  const FloatImage& image;
};

class RefinementModel {
 public:
  virtual ~RefinementModel() = default;
  virtual const char* Name() const = 0;
  // Prepares for n samples, 3n equations (channels red, green, blue).
  virtual void Setup(unsigned n) = 0;
  virtual void AddRows(unsigned row, int x, int y, const PixelSample& sample, const float gx[4],
                       const float gy[4]) = 0;
  // After the last AddRows; false when the equations cannot be solved (fewer than unknowns).
  [[nodiscard]] virtual bool Factorize() = 0;
  // Compares the key colours with the next frame's values (those sample_moved gives for the
  // samples under moved.t in moved.image), sets the
  // right-hand sides (or point pairs) and returns the error sum, each sample's error capped at
  // its gradient energy, with the samples compared and ignored. A sample whose position fell
  // outside the next frame (sampled 0) measured nothing: it enters neither the sum, nor the
  // equations, nor the share of ignored samples.
  virtual GateSums Residual(const std::vector<PixelSample>& samples, const MovedSamples& moved) = 0;
  virtual void Solve(TimingTree* timing) = 0;
  // The last amendment lies within one standard error of the identity.
  virtual bool CannotImprove() const = 0;

  // t := t composed with the amendment (the amendment applied first).
  void Compose(types::basic_affine<double>& t) const { t = types::compose(t, amendment); }
  void SetPortion(float p) { portion = p; }
  float Portion() const { return portion; }
  const types::basic_affine<double>& Amendment() const { return amendment; }

 protected:
  // A sample is used when its squared colour difference is at most portion x its energy;
  // the others count as ignored. Calls on_sample(k, accepted, diff) for each sample, with
  // accepted false for one outside the frame; in blocks on several threads when `parallel`.
  template <class OnSample>
  GateSums gate(const std::vector<PixelSample>& samples, const std::vector<img::bgra_float>& values,
                const std::vector<unsigned char>& sampled, bool parallel, OnSample on_sample);
  // The gate with each block of samples [first, end) handed to block(first, end, portion).
  template <class Block>
  GateSums gate_blocks(std::size_t count, bool parallel, Block block);
  void adjust_ignored_portion(unsigned ignored, unsigned total);

  float portion = 1.0f;
  types::basic_affine<double> amendment;
};

class LsqMotionModel : public RefinementModel {
 public:
  void Setup(unsigned n) override;
  bool Factorize() override;
  // Each value is compared as it is made; none is stored.
  GateSums Residual(const std::vector<PixelSample>& samples, const MovedSamples& moved) override;
  void Solve(TimingTree* timing) override;
  bool CannotImprove() const override;
  const types::basic_affine<double>& Errors() const { return errors; }

 protected:
  virtual unsigned Unknowns() const = 0;
  // The amendment and its errors from the solution and its standard errors.
  virtual void Amend() = 0;
  double c(unsigned i) const { return workspace->Solution(i); }
  double e(unsigned i) const { return workspace->StandardError(i); }
  void SetRow(unsigned row, std::initializer_list<double> columns);

  types::basic_affine<double> errors;
  std::unique_ptr<LeastSquaresWorkspace> workspace;
  double chisq = 0.0;
};

class LsqAffineModel : public LsqMotionModel {
 public:
  const char* Name() const override { return "affine"; }
  void AddRows(unsigned row, int x, int y, const PixelSample& s, const float gx[4], const float gy[4]) override;

 protected:
  unsigned Unknowns() const override { return 6; }
  void Amend() override;
};

class LsqTranslationModel : public LsqMotionModel {
 public:
  const char* Name() const override { return "translation"; }
  void AddRows(unsigned row, int x, int y, const PixelSample& s, const float gx[4], const float gy[4]) override;

 protected:
  unsigned Unknowns() const override { return 2; }
  void Amend() override;
};

class LsqRigidZoomModel : public LsqMotionModel {
 public:
  const char* Name() const override { return "rigid+zoom"; }
  void AddRows(unsigned row, int x, int y, const PixelSample& s, const float gx[4], const float gy[4]) override;

 protected:
  unsigned Unknowns() const override { return 4; }
  void Amend() override;
};

// The equations of rigid+zoom, with the amendment normalised to unit scale.
class LsqRigidModel : public LsqRigidZoomModel {
 public:
  const char* Name() const override { return "rigid"; }
  void Solve(TimingTree* timing) override;
};

template <class Sums>
class FlowMotionModel : public RefinementModel {
 public:
  void Setup(unsigned n) override { directions.assign(3 * static_cast<std::size_t>(n), {}); }
  void AddRows(unsigned row, int x, int y, const PixelSample& s, const float gx[4], const float gy[4]) override;
  bool Factorize() override { return true; }
  // The point pairs add up in sample order, on the calling thread: all values are filled first.
  GateSums Residual(const std::vector<PixelSample>& samples, const MovedSamples& moved) override;
  void Solve(TimingTree* timing) override;
  bool CannotImprove() const override { return false; }

 protected:
  struct Direction {
    float nx = 0.0f, ny = 0.0f, inv = 0.0f;
  };
  virtual void Fit(const Sums& s, types::basic_affine<double>& out) const = 0;
  std::vector<Direction> directions;
  std::vector<img::bgra_float> values;
  std::vector<unsigned char> sampled;
  Sums sums;
};

class FlowTranslationModel : public FlowMotionModel<TranslationSums> {
 public:
  const char* Name() const override { return "translation"; }

 protected:
  void Fit(const TranslationSums& s, types::basic_affine<double>& out) const override { fit_translation(s, out); }
};

class FlowRigidModel : public FlowMotionModel<RigidSums> {
 public:
  const char* Name() const override { return "rigid"; }

 protected:
  void Fit(const RigidSums& s, types::basic_affine<double>& out) const override { fit_rigid(s, out); }
};

class FlowRigidZoomModel : public FlowMotionModel<RigidZoomSums> {
 public:
  const char* Name() const override { return "rigid+zoom"; }

 protected:
  void Fit(const RigidZoomSums& s, types::basic_affine<double>& out) const override { fit_rigid_zoom(s, out); }
};

class FlowAffineModel : public FlowMotionModel<AffineSums> {
 public:
  const char* Name() const override { return "affine"; }

 protected:
  void Fit(const AffineSums& s, types::basic_affine<double>& out) const override { fit_affine(s, out); }
};
