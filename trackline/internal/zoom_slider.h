#pragma once
// The trackline's time-scale slider: its range maps logarithmically onto the scales from the
// fit scale to the greatest one.
#include <string>

#include "trackline/internal/small_slider.h"

namespace trackline {

class TWTrackline;

class ZoomSlider final : public SmallSlider {
 public:
  explicit ZoomSlider(TWTrackline& owner);

  [[nodiscard]] std::string GetToolTipText() const override { return "Time Scale"; }
  void OnValueChanged(double value) override;
  // Shows the control's scale.
  void SyncToScale();

 private:
  TWTrackline* owner_;
};

}  // namespace trackline
