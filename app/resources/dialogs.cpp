#include "app/resources/app_resources.h"
#include "platform/ui/message_box.h"  // IDOK, IDCANCEL

namespace app {
namespace {

using ui::DialogItemType;

constexpr unsigned IDC_STATIC = 0xFFFF;  // a text nothing addresses
constexpr unsigned dialog_frame = ui::WS_POPUP | ui::WS_CAPTION | ui::WS_SYSMENU | ui::DS_MODALFRAME | ui::DS_SETFONT;

// Font "MS Sans Serif", 8 points.
ui::DialogTemplate layout_of(std::string caption, int cx, int cy, unsigned style, std::vector<ui::DialogItem> items) {
  ui::DialogTemplate layout;
  layout.caption = std::move(caption);
  layout.cx = cx;
  layout.cy = cy;
  layout.style = style;
  layout.items = std::move(items);
  return layout;
}

ui::DialogTemplate about_box() {
  return layout_of("About Tarnwick", 170, 48, dialog_frame, {
      {DialogItemType::text, IDC_STATIC, "Tarnwick Version " TW_VERSION, 7, 10, 110, 8, 0},
      {DialogItemType::button, ui::IDOK, "OK", 120, 7, 43, 14, ui::BS_DEFPUSHBUTTON | ui::WS_TABSTOP},
  });
}

// No close box: it goes when the segment has stopped.
ui::DialogTemplate waiting() {
  return layout_of("Tarnwick", 152, 50, ui::WS_POPUP | ui::WS_CAPTION | ui::DS_MODALFRAME | ui::DS_SETFONT, {
      {DialogItemType::text, IDC_STATIC, "Stopping calculation of segment...", 7, 20, 138, 10, ui::SS_CENTER},
  });
}

// What the Import Overlay dialog adds below the file list.
ui::DialogTemplate import_overlay() {
  return layout_of({}, 270, 18, ui::WS_CHILD | ui::DS_SETFONT, {
      {DialogItemType::check_box, IDC_FORCE_STATIC_OVERLAY, "Force Static Overlay", 7, 4, 120, 10, ui::WS_TABSTOP},
  });
}

ui::DialogTemplate go_to_frame() {
  return layout_of("Go to Frame", 150, 46, dialog_frame, {
      {DialogItemType::text, IDC_STATIC, "Frame #", 7, 10, 32, 8, 0},
      {DialogItemType::edit, IDC_FRAME_NUMBER, "", 40, 7, 50, 14, ui::ES_AUTOHSCROLL | ui::WS_TABSTOP},
      {DialogItemType::button, ui::IDOK, "OK", 97, 7, 46, 14, ui::BS_DEFPUSHBUTTON | ui::WS_TABSTOP},
      {DialogItemType::button, ui::IDCANCEL, "Cancel", 97, 25, 46, 14, ui::WS_TABSTOP},
  });
}

ui::DialogTemplate render_progress() {
  return layout_of("Rendering...", 186, 58, dialog_frame, {
      {DialogItemType::text, IDC_PROGRESS_TEXT, "", 7, 7, 172, 10, ui::SS_CENTER},
      {DialogItemType::progress, IDC_PROGRESS_BAR, "", 7, 18, 172, 14, 0},
      {DialogItemType::button, ui::IDCANCEL, "Cancel", 67, 37, 50, 14, ui::WS_TABSTOP},
  });
}

}  // namespace

void AddDialogs(ui::ResourceModule& module) {
  module.AddDialog(IDD_ABOUTBOX, about_box());
  module.AddDialog(IDD_WAITING, waiting());
  module.AddDialog(IDD_IMPORT_OVERLAY, import_overlay());
  module.AddDialog(IDD_GO_TO_FRAME, go_to_frame());
  module.AddDialog(IDD_RENDER_PROGRESS, render_progress());
}

}  // namespace app
