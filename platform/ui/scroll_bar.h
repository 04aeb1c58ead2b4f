#pragma once
// Scroll bars: a window's own bars along its right and bottom edges, and scroll-bar controls,
// child windows of their own. The program keeps the record (range, page, position); a bar
// shows it and reports the user's requests as WM_HSCROLL and WM_VSCROLL, after which it shows
// the program's record again.
#include <cstdint>

#include "platform/ui/export.h"
#include "platform/ui/message.h"
#include "platform/ui/window.h"

namespace ui {

inline constexpr unsigned WM_HSCROLL = 0x0114;
inline constexpr unsigned WM_VSCROLL = 0x0115;

inline constexpr int SB_HORZ = 0;
inline constexpr int SB_VERT = 1;
inline constexpr int SB_CTL = 2;

// Notification codes.
inline constexpr unsigned SB_LINEUP = 0;
inline constexpr unsigned SB_LINEDOWN = 1;
inline constexpr unsigned SB_PAGEUP = 2;
inline constexpr unsigned SB_PAGEDOWN = 3;
inline constexpr unsigned SB_THUMBPOSITION = 4;
inline constexpr unsigned SB_THUMBTRACK = 5;
inline constexpr unsigned SB_TOP = 6;
inline constexpr unsigned SB_BOTTOM = 7;
inline constexpr unsigned SB_ENDSCROLL = 8;

inline constexpr unsigned SIF_RANGE = 0x01;
inline constexpr unsigned SIF_PAGE = 0x02;
inline constexpr unsigned SIF_POS = 0x04;
inline constexpr unsigned SIF_DISABLENOSCROLL = 0x08;
inline constexpr unsigned SIF_TRACKPOS = 0x10;
inline constexpr unsigned SIF_ALL = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS;

// The vertical style bit of a scroll-bar control.
inline constexpr unsigned SBS_VERT = 0x0001;

struct SCROLLINFO {
  std::uint32_t cbSize = sizeof(SCROLLINFO);
  std::uint32_t fMask = 0;
  std::int32_t nMin = 0;
  std::int32_t nMax = 0;
  std::uint32_t nPage = 0;
  std::int32_t nPos = 0;
  std::int32_t nTrackPos = 0;
};

// A notification's wParam: the code in the low 16 bits and the whole 32-bit position above
// them. Windows has only 16 bits there, so a thumb dragged past 65,535 would jump.
constexpr WPARAM scroll_wparam(unsigned code, int position) {
  return (code & 0xFFFF) | static_cast<WPARAM>(static_cast<std::uint32_t>(position)) << 16;
}
constexpr unsigned scroll_code(WPARAM wParam) { return static_cast<unsigned>(wParam & 0xFFFF); }
constexpr int scroll_position(WPARAM wParam) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(wParam >> 16)); }

// The window's own bars (SB_HORZ, SB_VERT). A bar shows exactly when max > min and the page is
// smaller than max - min + 1 (or, with SIF_DISABLENOSCROLL, shows disabled instead of hiding);
// showing or hiding one changes the client size and sends WM_SIZE before this returns.
// Answers the position.
TWUI_API int SetScrollInfo(Window& window, int bar, const SCROLLINFO& info, bool redraw = true);
TWUI_API bool GetScrollInfo(const Window& window, int bar, SCROLLINFO* info);
// Thickness of both bars: 17 (standard) by default, 12 for the flat bars of the image view.
TWUI_API void SetScrollBarThickness(Window& window, int pixels);

// A scroll-bar control: never hidden, disabled while its page exceeds its range; a record set
// before the window exists is applied when it is created. Its notifications go to its parent
// with the control's id as lParam.
class TWUI_API ScrollBarControl : public ChildWindow {
 public:
  explicit ScrollBarControl(unsigned style = 0) : style_(style) {}
  bool Create(Window& parent, const gdi::rect& where);
  void SetScrollInfo(const SCROLLINFO& info, bool redraw = true);
  [[nodiscard]] const SCROLLINFO& scroll_info() const { return info_; }
  [[nodiscard]] bool vertical() const { return (style_ & SBS_VERT) != 0; }

 protected:
  void OnSize(unsigned type, int cx, int cy) override;

 private:
  unsigned style_;
  SCROLLINFO info_;
};

}  // namespace ui
