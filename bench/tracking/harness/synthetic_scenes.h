// Tracking sequences made from real photographs with exactly known motion: each frame is the
// photograph warped by that frame's true transformation with Keys' cubic (a = -0.5), which
// reproduces a linear ramp exactly, so the content lies where the truth says; then the
// disturbance of the case.
#pragma once

#include <opencv2/core.hpp>
#include <string>
#include <vector>

#include "model/types/affine.h"

namespace harness {

using Affine = types::basic_affine<double>;

enum class Motion { translation, rigid, rigid_scale, affine, acceleration, leaving, wander };
enum class Disturbance { none, noise, jpeg, gain, blur, occluder_after, occluder_key, foreground, sliding_patch };

struct Scene {
  std::string name;
  Motion motion = Motion::affine;
  Disturbance disturbance = Disturbance::none;
  int width = 640;
  int height = 480;
  int frames = 30;  // the key frame is the middle one
  std::string photo = "astronaut";  // the photograph that moves, in the photo folder
};

struct Sequence {
  std::vector<cv::Mat> frames;  // 8-bit BGR
  std::vector<Affine> truth;    // key-frame positions to each frame's positions
  cv::Mat mask;                 // 8-bit, 255 inside the tracked region of the key frame
  int key = 0;
};

// photos: the folder holding the outside photographs.
Sequence make_sequence(const Scene& scene, const std::string& photos);

// The renderer's own check: the largest distance, in pixels, between where a fractionally
// shifted linear ramp lands and where the shift puts it.
double ramp_shift_error();

}  // namespace harness
