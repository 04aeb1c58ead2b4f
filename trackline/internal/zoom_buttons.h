#pragma once
// The trackline's zoom buttons, the library's own: the application has buttons of the same
// names for its view.
#include <string>

#include "widgets/small_button.h"

namespace trackline {

class TWTrackline;

class ZoomIn final : public SmallButton {
 public:
  explicit ZoomIn(TWTrackline& owner);
  [[nodiscard]] std::string GetToolTipText() const override { return "Zoom In (+)"; }
  void OnClick() override;

 private:
  TWTrackline* owner_;
};

class ZoomOut final : public SmallButton {
 public:
  explicit ZoomOut(TWTrackline& owner);
  [[nodiscard]] std::string GetToolTipText() const override { return "Zoom Out (-)"; }
  void OnClick() override;

 private:
  TWTrackline* owner_;
};

}  // namespace trackline
