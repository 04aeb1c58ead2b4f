#pragma once
// The trackline's two native scroll bars. They show the records the control gives them (kept
// until the native window exists) and hand the user's requests back to the control, the thumb
// position with all its bits.
#include "platform/ui/scroll_bar.h"
#include "widgets/native_window.h"

namespace trackline {

class TWTrackline;

class ScrollBar : public MyFC::Window<ui::ScrollBarControl> {
 public:
  ScrollBar(TWTrackline& owner, unsigned style);

 protected:
  TWTrackline* owner_;
};

class HorzScrollBar final : public ScrollBar {
 public:
  explicit HorzScrollBar(TWTrackline& owner) : ScrollBar(owner, 0) {}
  [[nodiscard]] gdi::rect GetBounds() const override;
  void OnScroll(const MyFC::ScrollEvent& event) override;
};

class VertScrollBar final : public ScrollBar {
 public:
  explicit VertScrollBar(TWTrackline& owner) : ScrollBar(owner, ui::SBS_VERT) {}
  [[nodiscard]] gdi::rect GetBounds() const override;
  void OnScroll(const MyFC::ScrollEvent& event) override;
};

}  // namespace trackline
