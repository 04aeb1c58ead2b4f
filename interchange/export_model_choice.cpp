#include "interchange/export_model_choice.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "interchange/internal/corner_pin_producer.h"
#include "interchange/internal/frame_keys.h"
#include "interchange/internal/layer_transform_producers.h"
#include "interchange/internal/transform_effect_producers.h"

namespace {

using Affine = types::basic_affine<double>;

// The corner errors of an approximation: at (hx, hy) and at (hx, -hy); the other two corners
// have the opposite errors.
struct CornerErrors {
  double x1, y1, x2, y2;
};

struct Frame {
  double hx, hy, width, height;
};

CornerErrors translation_errors(const Affine& a, const Frame& fr) {
  return {(a.xx - 1) * fr.hx + a.xy * fr.hy, a.yx * fr.hx + (a.yy - 1) * fr.hy,
          (a.xx - 1) * fr.hx - a.xy * fr.hy, a.yx * fr.hx - (a.yy - 1) * fr.hy};
}

CornerErrors rigid_errors(const Affine& a, const Frame& fr) {
  const double angle = rigid_angle(a);
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  const double dxx = a.xx - c, dxy = a.xy + s, dyx = a.yx - s, dyy = a.yy - c;
  return {dxx * fr.hx + dxy * fr.hy, dyx * fr.hx + dyy * fr.hy,
          dxx * fr.hx - dxy * fr.hy, dyx * fr.hx - dyy * fr.hy};
}

CornerErrors rigid_scale_errors(const Affine& a, const Frame& fr) {
  const double w4 = fr.width / 4, h4 = fr.height / 4;
  return {(a.xx - a.yy) * w4 + (a.xy + a.yx) * h4, (a.yx + a.xy) * w4 + (a.yy - a.xx) * h4,
          (a.xx - a.yy) * w4 - (a.xy + a.yx) * h4, (a.yx + a.xy) * w4 - (a.yy - a.xx) * h4};
}

bool passes(const CornerErrors& e, double threshold) {
  return e.x1 * e.x1 + e.y1 * e.y1 < threshold && e.x2 * e.x2 + e.y2 * e.y2 < threshold;
}

// The models write G, not the stored transformation: an initial scale or shear, or the
// inverse taken under compensation, must count in the test.
template <class Errors>
bool every_frame_passes(const TransformationsPayload& record, const Frame& fr, double threshold,
                        Errors errors) {
  return std::all_of(record.transforms->begin(), record.transforms->end(), [&](const Affine& f) {
    return passes(errors(written_motion(record, f), fr), threshold);
  });
}

ExportModel automatic_model(const TransformationsPayload& record, std::int32_t width,
                            std::int32_t height) {
  const double e = record.export_inaccuracy;
  const double threshold = std::max(e * e, 0.0001);  // squared pixels
  const Frame fr{width * 0.5, height * 0.5, static_cast<double>(width),
                 static_cast<double>(height)};
  const auto passes_all = [&](auto errors) {
    return every_frame_passes(record, fr, threshold, errors);
  };
  if (passes_all(translation_errors)) return ExportModel::Translation;
  if (passes_all(rigid_errors)) return ExportModel::Rigid;
  if (passes_all(rigid_scale_errors)) return ExportModel::RigidScale;
  return ExportModel::MixedTransform;
}

}  // namespace

std::unique_ptr<KeyframeProducer> make_export_model(ExportModel model) {
  switch (model) {
    case ExportModel::Translation:
      return std::make_unique<TranslationProducer>();
    case ExportModel::Rigid:
      return std::make_unique<RigidProducer>();
    case ExportModel::RigidScale:
      return std::make_unique<RigidScaleProducer>();
    case ExportModel::VerticalSkew:
      return std::make_unique<VerticalSkewProducer>();
    case ExportModel::UniformScale:
      return std::make_unique<UniformScaleProducer>();
    case ExportModel::MixedTransform:
      return std::make_unique<MixedTransformProducer>();
    case ExportModel::CornerPin:
      return std::make_unique<CornerPinProducer>();
    default:
      return nullptr;
  }
}

std::unique_ptr<KeyframeProducer> choose_export_model(const TransformationsPayload& record,
                                                      std::int32_t width, std::int32_t height) {
  if (record.export_model != ExportModel::Auto) return make_export_model(record.export_model);
  return make_export_model(automatic_model(record, width, height));
}
