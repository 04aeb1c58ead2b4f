#include "app/main_frame.h"

#include "app/profile.h"
#include "app/resources/app_resources.h"
#include "core/path.h"
#include "model/composition_document.h"
#include "platform/gdi/device_context.h"
#include "platform/ui/sys_color.h"

namespace {

// The close-project command of the File menu.
constexpr unsigned ID_FILE_CLOSE = 57602;

// The font of the status bar and of every panel.
gdi::font small_font() {
  gdi::logfont description;
  description.lfHeight = -8;
  description.lfWeight = gdi::FW_NORMAL;
  description.lfFaceName = "TinyFont";
  return gdi::CreateFontIndirect(description);
}

// The image view's own class: double clicks, a full repaint on resizing, the arrow.
ui::WindowClass view_window_class() {
  return {ui::CS_DBLCLKS | ui::CS_HREDRAW | ui::CS_VREDRAW, ui::Cursor::arrow};
}

}  // namespace

MainFrame::MainFrame(CompositionDocument& document, const Profile& profile)
    : document_(document), profile_(profile), small_font_(small_font()), view_(document, profile, global_image_cache()) {}

MainFrame::~MainFrame() {
  if (exists()) DestroyWindow();
}

bool MainFrame::Create() { return LoadFrame(app::IDR_MAINFRAME, app::AppResources()); }

int MainFrame::OnCreate() {
  if (!view_.Create(this, {}, view_window_class()) || !status_bar_.Create(*this)) return -1;
  SetActiveView(&view_);
  status_bar_.SetFont(small_font_);
  if (profile_.GetInt("Layout", "StatusBar", 1) == 0) status_bar_.ShowWindow(false);
  RecalcLayout();
  UpdateTitle();  // the document rebuilds the watch menus once its window exists
  return 0;
}

void MainFrame::OnDestroy() {
  profile_.WriteInt("Layout", "StatusBar", status_bar_.exists() && status_bar_.IsWindowVisible() ? 1 : 0);
}

void MainFrame::OnClose() {
  ui::DispatchCommand(*this, ID_FILE_CLOSE, ui::CommandSource::posted, id());
  if (document_.FrameCount() == 0) DestroyWindow();
}

void MainFrame::OnSetFocus(ui::window_id) {
  if (view_.exists()) view_.SetFocus();
}

void MainFrame::RecalcLayout(bool) {
  if (!exists()) return;
  gdi::rect area = GetClientRect();
  if (status_bar_.exists() && status_bar_.IsWindowVisible()) {
    area.bottom -= status_bar_height;
    status_bar_.MoveWindow({area.left, area.bottom, area.right, area.bottom + status_bar_height});
  }
  if (view_.exists()) view_.MoveWindow(area);
  UpdateWindow();
}

void MainFrame::UpdateTitle() {
  std::string title;
  if (document_.FrameCount() > 0) {
    title = document_.projectPath.empty() ? "(Untitled)" : file_base_name(document_.projectPath);
    if (document_.IsModified()) title += " *";
    title += " - ";
  }
  title += "Tarnwick";
  if (exists()) SetWindowText(title);
}
