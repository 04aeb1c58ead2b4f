#include "interchange/internal/corner_pin_producer.h"

#include <algorithm>

#include "interchange/internal/frame_keys.h"
#include "interchange/internal/keyframe_thinning.h"

std::array<types::basic_point<double>, 4> CornerPinProducer::Corners(const Affine& g) const {
  const double w = storage->width;
  const double h = storage->height;
  return {{{g.x, g.y},
           {g.x + w * g.xx, g.y + w * g.yx},
           {g.x + h * g.xy, g.y + h * g.yy},
           {g.x + w * g.xx + h * g.xy, g.y + w * g.yx + h * g.yy}}};
}

bool CornerPinProducer::Expresses(const Affine& g) const {
  const auto corners = Corners(g);
  return std::all_of(corners.begin(), corners.end(),
                     [](const types::basic_point<double>& p) { return all_finite(p); });
}

void CornerPinProducer::SetStorage(std::unique_ptr<TW::KeyframeStorage> new_storage) {
  KeyframeProducer::SetStorage(std::move(new_storage));
  for (auto& track : corner_keys) StartTrack(track);
  for (std::int32_t f = storage->firstFrame; f < storage->endFrame; ++f) {
    const auto corners = Corners(FrameTransform(f));
    for (std::size_t i = 0; i < corners.size(); ++i) {
      corner_keys[i].push_back({corners[i].x, corners[i].y, f});
    }
  }
  // Each corner is thinned on its own, so the corners may keep keys at different frames.
  for (auto& track : corner_keys) reduce_position_keys(track, payload->export_inaccuracy);
  storage->SetEffect("Corner Pin");
  BeginCorner(1);
}

std::int32_t CornerPinProducer::Count() const {
  std::size_t count = 0;
  for (const auto& track : corner_keys) count += track.size();
  return static_cast<std::int32_t>(count);
}

void CornerPinProducer::BeginCorner(int n) {
  step_state = n;
  storage->BeginEffectParameter(n);
  cursor = 0;
  cursor_end = corner_keys[static_cast<std::size_t>(n - 1)].size();
}

bool CornerPinProducer::Step() {
  if (cursor >= cursor_end) return false;  // an empty frame window: there is no key to write
  const PositionKey& key = corner_keys[static_cast<std::size_t>(step_state - 1)][cursor++];
  storage->AddKey2(key.frame, key.x, key.y);
  if (cursor < cursor_end) return true;
  if (step_state == 4) return false;
  BeginCorner(step_state + 1);
  return true;
}
