#include "interchange/keyframe_producer.h"

#include <cmath>
#include <cstdint>

#include "model/types/display_table.h"

namespace {

bool all_finite(const types::basic_affine<double>& a) {
  return std::isfinite(a.x) && std::isfinite(a.y) && std::isfinite(a.xx) && std::isfinite(a.xy) &&
         std::isfinite(a.yx) && std::isfinite(a.yy);
}

// The drop-down names double an ampersand; a message shows it once.
std::string model_name(ExportModel model) {
  std::string name = display_name(model);
  for (std::size_t at = name.find("&&"); at != std::string::npos; at = name.find("&&", at + 1)) {
    name.erase(at, 1);
  }
  return name;
}

}  // namespace

void KeyframeProducer::Init(const TransformationsPayload& record) { payload = &record; }

void KeyframeProducer::SetStorage(std::unique_ptr<TW::KeyframeStorage> new_storage) {
  storage = std::move(new_storage);
  CheckWindow();
  CheckFrames();
}

double KeyframeProducer::Diagonal() const {
  return std::hypot(static_cast<double>(storage->width), static_cast<double>(storage->height));
}

std::size_t KeyframeProducer::WindowSize() const {
  return storage->endFrame > storage->firstFrame
             ? static_cast<std::size_t>(std::int64_t{storage->endFrame} - storage->firstFrame)
             : 0;
}

// A window past the record's frames would read transformations that do not exist.
void KeyframeProducer::CheckWindow() const {
  if (WindowSize() == 0) return;
  const std::int64_t stored_end =
      std::int64_t{payload->first} + static_cast<std::int64_t>(payload->transforms->size());
  if (storage->firstFrame < payload->first || storage->endFrame > stored_end) {
    throw KeyframeExportError(
        "Cannot export frames " + std::to_string(storage->firstFrame) + " to " +
        std::to_string(storage->endFrame - 1) + ": the transformations cover frames " +
        std::to_string(payload->first) + " to " + std::to_string(stored_end - 1));
  }
}

// Refuses the export before any key is written, naming the first frame the model cannot carry,
// so that no infinite or undefined number reaches the host.
void KeyframeProducer::CheckFrames() const {
  for (std::int32_t f = storage->firstFrame; f < storage->endFrame; ++f) {
    const Affine g = FrameTransform(f);
    if (!all_finite(g) || !Expresses(g)) {
      throw KeyframeExportError("Cannot export frame " + std::to_string(f) + " as \"" +
                                model_name(model_) +
                                "\": the model cannot express its transformation (mirrored, "
                                "degenerate or not invertible)");
    }
  }
}

types::basic_affine<double> written_motion(const TransformationsPayload& record,
                                           const types::basic_affine<double>& f) {
  types::basic_affine<double> g;
  if (record.task == TaskType::MotionCompensation) {
    const double d = 1 / (f.xx * f.yy - f.xy * f.yx);
    g.xx = f.yy * d;
    g.xy = -f.xy * d;
    g.yx = -f.yx * d;
    g.yy = f.xx * d;
    g.x = (f.xy * f.y - f.yy * f.x) * d;
    g.y = (f.yx * f.x - f.xx * f.y) * d;
    return g;
  }
  const types::basic_affine<double>& i = record.initial_transform;
  g.xx = f.xx * i.xx + f.xy * i.yx;
  g.xy = f.xx * i.xy + f.xy * i.yy;
  g.yx = f.yx * i.xx + f.yy * i.yx;
  g.yy = f.yx * i.xy + f.yy * i.yy;
  g.x = f.xx * i.x + f.xy * i.y + f.x;
  g.y = f.yx * i.x + f.yy * i.y + f.y;
  return g;
}

KeyframeProducer::Affine KeyframeProducer::FrameTransform(std::int32_t frame) const {
  return written_motion(*payload,
                        (*payload->transforms)[static_cast<std::size_t>(frame - payload->first)]);
}
