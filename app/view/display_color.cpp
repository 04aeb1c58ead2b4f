#include "app/view/display_color.h"

#include "platform/ui/sys_color.h"

namespace {

constexpr img::bgra fixed_colours[] = {
    {0, 0, 0, 0}, {255, 0, 0, 0}, {0, 255, 0, 0}, {0, 0, 255, 0}, {255, 255, 255, 0},
};

}  // namespace

img::bgra GetDisplayColor(int index) {
  if (index >= 0 && index < system_display_color) return fixed_colours[index];
  return DisplayColorFromColorref(ui::GetSysColor(ui::COLOR_APPWORKSPACE));
}

int FindDisplayColor(const img::bgra& colour) {
  for (int index = 0; index <= system_display_color; ++index)
    if (GetDisplayColor(index) == colour) return index;
  return custom_display_color;
}

img::bgra DisplayColorFromColorref(gdi::colorref value) {
  return {gdi::GetBValue(value), gdi::GetGValue(value), gdi::GetRValue(value), 0};
}

gdi::colorref ColorrefFromDisplayColor(const img::bgra& colour) { return gdi::RGB(colour.r, colour.g, colour.b); }
