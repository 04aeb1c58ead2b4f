#include "widgets/colors.h"

#include "platform/ui/sys_color.h"

namespace MyFC {

gdi::colorref BlendColors(gdi::colorref a, gdi::colorref b) {
  const auto mean = [](unsigned x, unsigned y) { return static_cast<std::uint8_t>((x + y) / 2); };
  return gdi::RGB(mean(gdi::GetRValue(a), gdi::GetRValue(b)), mean(gdi::GetGValue(a), gdi::GetGValue(b)),
                  mean(gdi::GetBValue(a), gdi::GetBValue(b)));
}

gdi::colorref BlendSysColors(int i, int j) { return BlendColors(ui::GetSysColor(i), ui::GetSysColor(j)); }

}  // namespace MyFC
