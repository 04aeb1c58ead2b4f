#pragma once
// A dialog's layout as a resource holds it: the frame, then each item at its absolute place, all
// in dialog units, with the Windows style bits that the dialogs use.
#include <string>
#include <vector>

#include "platform/gdi/types.h"

namespace ui {

// Frame styles.
inline constexpr unsigned WS_POPUP = 0x80000000;
inline constexpr unsigned WS_CHILD = 0x40000000;  // a part of another dialog
inline constexpr unsigned WS_CAPTION = 0x00C00000;
inline constexpr unsigned WS_SYSMENU = 0x00080000;  // the close box
inline constexpr unsigned DS_SETFONT = 0x00000040;
inline constexpr unsigned DS_MODALFRAME = 0x00000080;
inline constexpr unsigned DS_CONTEXTHELP = 0x00002000;
inline constexpr unsigned WS_EX_TOOLWINDOW = 0x00000080;
// Item styles.
inline constexpr unsigned WS_DISABLED = 0x08000000;
inline constexpr unsigned WS_TABSTOP = 0x00010000;
inline constexpr unsigned SS_CENTER = 0x00000001;        // text
inline constexpr unsigned BS_DEFPUSHBUTTON = 0x00000001;  // button: Enter presses it
inline constexpr unsigned ES_AUTOHSCROLL = 0x00000080;    // edit

// The standard help command, which a dialog's Help button sends.
inline constexpr unsigned ID_HELP = 57670;

enum class DialogItemType { text, edit, button, check_box, progress, choice };

struct DialogItem {
  DialogItemType type = DialogItemType::text;
  unsigned id = 0;
  std::string text;
  int x = 0, y = 0, cx = 0, cy = 0;  // dialog units
  unsigned style = 0;
};

struct DialogTemplate {
  std::string caption;
  int cx = 0, cy = 0;  // dialog units
  unsigned style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
  unsigned ex_style = 0;
  std::string font = "MS Sans Serif";
  int font_points = 8;
  std::vector<DialogItem> items;
};

// Dialog units in pixels, fixed for every font: x × 6/4, y × 13/8, rounded.
[[nodiscard]] constexpr int DialogUnitsX(int units) { return (units * 6 + (units < 0 ? -2 : 2)) / 4; }
[[nodiscard]] constexpr int DialogUnitsY(int units) { return (units * 13 + (units < 0 ? -4 : 4)) / 8; }
[[nodiscard]] constexpr gdi::rect DialogUnitsToPixels(int x, int y, int cx, int cy) {
  return {DialogUnitsX(x), DialogUnitsY(y), DialogUnitsX(x + cx), DialogUnitsY(y + cy)};
}

}  // namespace ui
