#pragma once
// The classic system colours and metrics, fixed so that every machine draws the same pixels,
// and the size grip that scroll bars leave in their corner.
#include "platform/gdi/device_context.h"
#include "platform/ui/export.h"

namespace ui {

// Colour indexes keep their Windows numbers.
inline constexpr int COLOR_SCROLLBAR = 0;
inline constexpr int COLOR_BACKGROUND = 1;
inline constexpr int COLOR_ACTIVECAPTION = 2;
inline constexpr int COLOR_INACTIVECAPTION = 3;
inline constexpr int COLOR_MENU = 4;
inline constexpr int COLOR_WINDOW = 5;
inline constexpr int COLOR_WINDOWFRAME = 6;
inline constexpr int COLOR_MENUTEXT = 7;
inline constexpr int COLOR_WINDOWTEXT = 8;
inline constexpr int COLOR_CAPTIONTEXT = 9;
inline constexpr int COLOR_ACTIVEBORDER = 10;
inline constexpr int COLOR_INACTIVEBORDER = 11;
inline constexpr int COLOR_APPWORKSPACE = 12;
inline constexpr int COLOR_HIGHLIGHT = 13;
inline constexpr int COLOR_HIGHLIGHTTEXT = 14;
inline constexpr int COLOR_BTNFACE = 15;
inline constexpr int COLOR_BTNSHADOW = 16;
inline constexpr int COLOR_GRAYTEXT = 17;
inline constexpr int COLOR_BTNTEXT = 18;
inline constexpr int COLOR_INACTIVECAPTIONTEXT = 19;
inline constexpr int COLOR_BTNHIGHLIGHT = 20;
inline constexpr int COLOR_3DDKSHADOW = 21;
inline constexpr int COLOR_3DLIGHT = 22;
inline constexpr int COLOR_INFOTEXT = 23;
inline constexpr int COLOR_INFOBK = 24;
inline constexpr int COLOR_COUNT = 25;

inline constexpr unsigned WM_SYSCOLORCHANGE = 0x0015;

// Black for an index out of range.
TWUI_API gdi::colorref GetSysColor(int index);
// Changes the colours of the indexes given and sends WM_SYSCOLORCHANGE to every window.
TWUI_API void SetSysColors(int count, const int* indexes, const gdi::colorref* colors);
// Back to the classic colours, without a notice (the test harness's reset).
TWUI_API void ResetSysColors();

// Metric indexes keep their Windows numbers.
inline constexpr int SM_CXVSCROLL = 2;
inline constexpr int SM_CYHSCROLL = 3;
inline constexpr int SM_CXHSCROLL = 21;
inline constexpr int SM_CYVSCROLL = 20;
inline constexpr int SM_CXDOUBLECLK = 36;
inline constexpr int SM_CYDOUBLECLK = 37;

// 0 for a metric the program does not ask for.
TWUI_API int GetSystemMetrics(int index);
TWUI_API unsigned GetDoubleClickTime();
// How long the pointer rests before a tool-tip shows.
inline constexpr unsigned tool_tip_delay_ms = 500;

// The diagonal ridges of a size grip over the rectangle, bottom-right aligned, on button face.
TWUI_API void DrawSizeGrip(gdi::device_context& dc, const gdi::rect& area);

}  // namespace ui
