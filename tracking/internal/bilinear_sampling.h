// Bilinear sampling of the next frame at the refiner's sample positions.
#pragma once

#include <cstddef>

#include "image/image.h"
#include "model/types/affine.h"
#include "tracking/internal/float_image.h"
#include "tracking/internal/refinement_model.h"

// Bilinear value at (X, Y) in the pixel-centre convention of the refiner (pass x' + 0.5 to
// interpolate around position x'); false when the four neighbours are not inside the image.
bool bilinear_sample(const FloatImage& image, float x, float y, img::bgra_float& out);

// For each of `count` samples: the value of `image` at t(x, y) as bilinear_sample gives it
// (zero where it gives none) and whether it lay inside. Returns how many did.
unsigned sample_moved(const types::basic_affine<double>& t, const FloatImage& image,
                      const PixelSample* samples, std::size_t count, img::bgra_float* values, unsigned char* inside);
