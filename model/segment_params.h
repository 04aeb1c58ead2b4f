#pragma once
// The tracking parameters of a segment. Seven fields are stored in the project file and shown
// as properties (MaskGenerationPitch, InitialSearchRadius, ImageBlockSize,
// OriginalMaskInAllFrames, MaxAcceleration, MotionModel, MotionEstimation); the others keep their
// defaults and steer the inner stages of the tracker.
#include <cstdint>

#include "model/types/enumerations.h"

struct SegmentParams {
  // The tracker takes a new reference frame after every N tracked frames (at least 1).
  std::uint32_t MaskGenerationPitch = 7;
  // Score windows compare each key pixel's own colour (0) or its region's mean colour.
  std::int32_t KeyColorMode = 0;
  // Error function of the score windows: 0 squared distance, 1 clipped, 2 saturating.
  std::int32_t ScoreKind = 0;
  // 0 direct, 1 surface matching, 2 and 3 with border profiles.
  std::int32_t MatchingMethod = 1;
  // Search radius in pixels where no prediction is used (1 to 100).
  std::uint32_t InitialSearchRadius = 15;
  // Radius of the self-similarity pass of surface matching (1 to 20).
  std::uint32_t FirstPassRadius = 2;
  // Factor on a region's colour variance in the score (at least 0).
  float VarianceFactor = 2.0f;
  // Weight of the border profiles; negative: weights from the pixel counts.
  float ProfileWeight = -1.0f;
  // Cell size of the region segmentation in pixels (1 to 100).
  std::uint32_t ImageBlockSize = 8;
  // Width of the border profiles in pixels (1 to 100).
  std::uint32_t ProfileCount = 10;
  // Every reference frame uses the key-frame mask unmoved.
  bool OriginalMaskInAllFrames = false;
  // Seed region displacements from the predicted motion and search around it.
  bool SeedFromPrediction = true;
  // Search radius around the predicted motion (1 to 100).
  std::uint32_t MaxAcceleration = 5;
  // Weight of the neighbours when the maximization picks its start (at least 0).
  float InitialWeight = 1.0f;
  // Iteration limit of the maximization (-1 to 1000); negative: no maximization.
  std::int32_t MaxIterations = 30;
  // The maximization stops when its relative changes fall below this (at least 0).
  float RelativeTolerance = 0.01f;
  // 0 fixed mu, 1 mu set once, 2 mu set at every evaluation.
  std::int32_t MuMode = 2;
  float InitialMu = 1000.0f;  // at least 0
  // Wanted share of the score term in the maximized functional (0 to 1).
  float ScoreShare = 0.8f;
  TransformClass MotionModel = TransformClass::Affine;
  // Rounds of model fitting and re-maximization (at most 1000).
  std::uint32_t FitRounds = 3;
  // Re-seed the displacements from the final fit.
  bool FinalReseed = false;
  ::MotionEstimation MotionEstimation = ::MotionEstimation::Normal;
  // Iteration limit of the pixel-level refinement; 0: no refinement.
  std::int32_t PixelIterations = 15;

  void SetDefaults();

  friend bool operator==(const SegmentParams&, const SegmentParams&) = default;
};

// The record with every field brought into the range the segment keeps.
SegmentParams LimitedParameters(SegmentParams params);
