#include "platform/ui/sys_color.h"

#include <algorithm>
#include <array>
#include <vector>

#include "platform/ui/internal/ui_state.h"
#include "platform/ui/internal/window_registry.h"

namespace ui {
namespace {

using gdi::RGB;

constexpr std::array<gdi::colorref, COLOR_COUNT> classic = {
    RGB(212, 208, 200),  // scroll bar
    RGB(58, 110, 165),   // desktop
    RGB(10, 36, 106),    // active caption
    RGB(128, 128, 128),  // inactive caption
    RGB(212, 208, 200),  // menu
    RGB(255, 255, 255),  // window
    RGB(0, 0, 0),        // window frame
    RGB(0, 0, 0),        // menu text
    RGB(0, 0, 0),        // window text
    RGB(255, 255, 255),  // caption text
    RGB(212, 208, 200),  // active border
    RGB(212, 208, 200),  // inactive border
    RGB(128, 128, 128),  // application workspace
    RGB(10, 36, 106),    // highlight
    RGB(255, 255, 255),  // highlight text
    RGB(212, 208, 200),  // button face
    RGB(128, 128, 128),  // button shadow
    RGB(128, 128, 128),  // grey text
    RGB(0, 0, 0),        // button text
    RGB(212, 208, 200),  // inactive caption text
    RGB(255, 255, 255),  // button highlight
    RGB(64, 64, 64),     // 3-D dark shadow
    RGB(212, 208, 200),  // 3-D light
    RGB(0, 0, 0),        // tool-tip text
    RGB(255, 255, 225),  // tool-tip background
};

std::array<gdi::colorref, COLOR_COUNT>& colors() {
  static std::array<gdi::colorref, COLOR_COUNT> current = classic;
  return current;
}

}  // namespace

gdi::colorref GetSysColor(int index) {
  return index >= 0 && index < COLOR_COUNT ? colors()[static_cast<std::size_t>(index)] : 0;
}

void SetSysColors(int count, const int* indexes, const gdi::colorref* values) {
  for (int i = 0; i < count; ++i)
    if (indexes[i] >= 0 && indexes[i] < COLOR_COUNT) colors()[static_cast<std::size_t>(indexes[i])] = values[i];
  for (const window_id id : detail::all_windows())
    if (Window* window = FromId(id)) window->SendMessage(WM_SYSCOLORCHANGE);
}

void ResetSysColors() { colors() = classic; }

int GetSystemMetrics(int index) {
  switch (index) {
    case SM_CXVSCROLL: case SM_CYHSCROLL: case SM_CXHSCROLL: case SM_CYVSCROLL: return 17;
    case SM_CXDOUBLECLK: case SM_CYDOUBLECLK: return 4;
    default: return 0;
  }
}

unsigned GetDoubleClickTime() { return 500; }

void DrawSizeGrip(gdi::device_context& dc, const gdi::rect& area) {
  gdi::FillSolidRect(dc, area, GetSysColor(COLOR_BTNFACE));
  const int n = std::min(area.width(), area.height());
  // Three ridges of two lines each, highlight then shadow, as the classic grip has them.
  for (int ridge = 0; ridge < 3; ++ridge)
    for (int line = 0; line < 3; ++line) {
      const int d = 4 * ridge + line + 1;
      if (d >= n) continue;
      const gdi::colorref color = line == 0 ? GetSysColor(COLOR_BTNHIGHLIGHT) : GetSysColor(COLOR_BTNSHADOW);
      for (int i = 0; i < d; ++i) {
        const int x = area.right - d + i, y = area.bottom - 1 - i;
        gdi::FillSolidRect(dc, {x, y, x + 1, y + 1}, color);
      }
    }
}

}  // namespace ui
