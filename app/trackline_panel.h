#pragma once
// The bottom bar's panel, which will hold the trackline; until then only its caption.
#include "app/panel.h"

class TracklinePanel final : public Panel {
 public:
  explicit TracklinePanel(MainFrame* owner) : Panel(owner) { SetTitle("Trackline Control"); }
  [[nodiscard]] gdi::size GetDefaultSize() const override { return {100, 100}; }
};
