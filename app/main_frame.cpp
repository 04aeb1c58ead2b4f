#include "app/main_frame.h"

#include <algorithm>
#include <cstdlib>

#include "app/command_ids.h"
#include "app/profile.h"
#include "app/resources/app_resources.h"
#include "app/tarnwick.h"
#include "core/path.h"
#include "model/composition_document.h"
#include "platform/gdi/device_context.h"
#include "platform/ui/cursor.h"
#include "platform/ui/sys_color.h"

namespace {

// A bar leaves the view at least this much of the window.
constexpr int least_view = 20;
// Within this distance a bar size snaps to the one at which the view shows the whole frame.
constexpr int snap_distance = 20;
constexpr int least_bar_size = 10;
// What the view needs around the frame: its margin on both sides and its border.
constexpr int view_frame_extra = 2 * 5 + 5;

int snapped(int size, int fit) { return std::abs(size - fit) < snap_distance ? fit : size; }

// The image view's own class: double clicks, a full repaint on resizing, the arrow.
ui::WindowClass view_window_class() {
  return {ui::CS_DBLCLKS | ui::CS_HREDRAW | ui::CS_VREDRAW, ui::Cursor::arrow};
}

}  // namespace

MainFrame::MainFrame(CompositionDocument& document, const Profile& profile, ImageCache& cache)
    : document_(document),
      profile_(profile),
      trackline_panel_(this, document.CompositionInterface()),
      small_font_(TinyFont(-8)),
      view_(document, profile, cache) {
  SetFont(small_font_);
  // Unless a size is stored, the right bar opens wide enough for the display mode panel's rows.
  SetBarSizes(static_cast<int>(profile_.GetInt("Layout", "RightBarSize", DisplayModePanel::rows_width)),
              static_cast<int>(profile_.GetInt("Layout", "BottomBarSize", 200)),
              profile_.GetInt("Layout", "RightBarVisible", 1) != 0,
              profile_.GetInt("Layout", "BottomBarVisible", 1) != 0);
  right_panel_bar_.AddPanel(&after_effects_panel_);
  right_panel_bar_.AddPanel(&display_mode_panel_);
  right_panel_bar_.AddPanel(&time_controls_panel_);
  right_panel_bar_.AddPanel(&property_editor_panel_);
  bottom_panel_bar_.AddPanel(&trackline_panel_);
  tool_panel_bar_.AddPanel(&tools_panel_);
  AddCommands();
}

MainFrame::~MainFrame() {
  profile_.WriteInt("Layout", "RightBarVisible", right_bar_visible_ ? 1 : 0);
  profile_.WriteInt("Layout", "BottomBarVisible", bottom_bar_visible_ ? 1 : 0);
  profile_.WriteInt("Layout", "RightBarSize", static_cast<std::uint32_t>(right_bar_size_));
  profile_.WriteInt("Layout", "BottomBarSize", static_cast<std::uint32_t>(bottom_bar_size_));
  if (exists()) DestroyWindow();
}

void MainFrame::AddCommands() {
  commands().On(ID_VIEW_RIGHT_BAR, [this] { ToggleRightBar(); });
  commands().OnUpdate(ID_VIEW_RIGHT_BAR, [this](ui::CmdUI& ui) { ui.SetCheck(right_bar_visible_ ? 1 : 0); });
  commands().On(ID_VIEW_TRACKLINE, [this] { ToggleBottomBar(); });
  commands().OnUpdate(ID_VIEW_TRACKLINE, [this](ui::CmdUI& ui) { ui.SetCheck(bottom_bar_visible_ ? 1 : 0); });
}

bool MainFrame::Create() { return LoadFrame(app::IDR_MAINFRAME, app::AppResources()); }

int MainFrame::OnCreate() {
  if (CustomWindow::OnCreate() != 0) return -1;
  if (!view_.Create(this, {}, view_window_class()) || !status_bar_.Create(*this)) return -1;
  SetActiveView(&view_);
  status_bar_.SetFont(small_font_);
  if (profile_.GetInt("Layout", "StatusBar", 1) == 0) status_bar_.ShowWindow(false);
  RecalcLayout();
  UpdateTitle();  // the document rebuilds the watch menus once its window exists
  return 0;
}

void MainFrame::OnDestroy() {
  const bool status_bar_shown = StatusBarShown();
  CustomWindow::OnDestroy();
  profile_.WriteInt("Layout", "StatusBar", status_bar_shown ? 1 : 0);
}

// While the window is disabled a long operation (rendering, a modal dialog) runs on the UI
// thread over the project: a close request then would pull the project away under it.
void MainFrame::OnClose() {
  if (!IsWindowEnabled()) return;
  ui::DispatchCommand(*this, ID_FILE_CLOSE, ui::CommandSource::posted, id());
  if (document_.FrameCount() == 0) DestroyWindow();
}

void MainFrame::OnSetFocus(ui::window_id) {
  if (view_.exists()) view_.SetFocus();
}

bool MainFrame::StatusBarShown() const { return status_bar_.exists() && status_bar_.IsWindowVisible(); }

gdi::rect MainFrame::LayoutArea() const {
  if (!exists()) return {};
  gdi::rect area = GetClientRect();
  if (StatusBarShown()) area.bottom -= status_bar_height;
  return area;
}

int MainFrame::RightEdge() const { return LayoutArea().right - (right_bar_visible_ ? right_bar_size_ : 0); }

int MainFrame::BarsBottom() const { return LayoutArea().bottom - (bottom_bar_visible_ ? bottom_bar_size_ : 0); }

gdi::size MainFrame::BarRoom() const {
  const gdi::rect area = LayoutArea();
  return {area.width() - tool_panel_bar_.GetMinSize().cx, area.height()};
}

void MainFrame::SetBarSizes(int right_size, int bottom_size, bool right_visible, bool bottom_visible) {
  if (exists()) {
    const gdi::size room = BarRoom();
    if (right_visible) right_size = std::min(right_size, room.cx - least_view);
    if (bottom_visible) bottom_size = std::min(bottom_size, room.cy - least_view);
    right_size = snapped(right_size, room.cx - (document_.FrameSize().width + view_frame_extra));
    bottom_size = snapped(bottom_size, room.cy - (document_.FrameSize().height + view_frame_extra));
  }
  right_size = std::max({right_size, least_bar_size, right_panel_bar_.GetMinSize().cx});
  bottom_size = std::max({bottom_size, least_bar_size, bottom_panel_bar_.GetMinSize().cy});
  if (right_size == right_bar_size_ && bottom_size == bottom_bar_size_ && right_visible == right_bar_visible_ &&
      bottom_visible == bottom_bar_visible_)
    return;
  right_bar_size_ = right_size;
  bottom_bar_size_ = bottom_size;
  right_bar_visible_ = right_visible;
  bottom_bar_visible_ = bottom_visible;
  RecalcLayout();
}

void MainFrame::ToggleRightBar() {
  SetBarSizes(right_bar_size_, bottom_bar_size_, !right_bar_visible_, bottom_bar_visible_);
}

void MainFrame::ToggleBottomBar() {
  SetBarSizes(right_bar_size_, bottom_bar_size_, right_bar_visible_, !bottom_bar_visible_);
}

void MainFrame::ClearAutoHidden(bool right, bool bottom) {
  if (right) right_bar_auto_hidden_ = false;
  if (bottom) bottom_bar_auto_hidden_ = false;
}

// Sizes stay as they are: a bar that no longer fits is hidden and marked, and comes back once
// the window is large enough again; a bar the user hid stays hidden.
void MainFrame::OnSize(unsigned type, int cx, int cy) {
  CustomWindow::OnSize(type, cx, cy);
  const gdi::size room = BarRoom();
  const auto follow = [](int room_left, int size, bool& visible, bool& auto_hidden) {
    if (room_left < size) {
      if (visible) visible = false, auto_hidden = true;
    } else if (!visible && auto_hidden) {
      visible = true, auto_hidden = false;
    }
  };
  follow(room.cx - least_view, right_bar_size_, right_bar_visible_, right_bar_auto_hidden_);
  follow(room.cy - least_view, bottom_bar_size_, bottom_bar_visible_, bottom_bar_auto_hidden_);
  RecalcLayout();
}

void MainFrame::GetMessageString(unsigned id, std::string& text) const {
  const auto* app = dynamic_cast<const Tarnwick*>(ui::GetApp());
  if (app != nullptr && id >= ID_AVI_CODER_FIRST && id < ID_AVI_CODER_FIRST + Tarnwick::max_avi_coders) {
    text = app->GetAviCoderPrompt(id);
    return;
  }
  CustomWindow::GetMessageString(id, text);
}

void MainFrame::RecalcLayout(bool) {
  MyFC::Control::Invalidate();
  if (!exists()) return;
  const gdi::rect area = LayoutArea();
  if (StatusBarShown()) {
    status_bar_.MoveWindow({area.left, area.bottom, area.right, area.bottom + status_bar_height});
    status_bar_.ShowWindow(true);
  }
  const int bars_bottom = BarsBottom() - splitter_width;
  if (view_.exists()) {
    view_.MoveWindow({area.left + tool_panel_bar_.GetMinSize().cx, area.top, RightEdge() - splitter_width, bars_bottom});
    view_.ShowWindow(true);
  }
  tool_panel_bar_.OnBoundsChanged();
  right_panel_bar_.OnVisibleChanged();
  if (right_bar_visible_) right_panel_bar_.OnBoundsChanged();
  right_splitter_.Invalidate();
  bottom_panel_bar_.OnVisibleChanged();
  if (bottom_bar_visible_) bottom_panel_bar_.OnBoundsChanged();
  bottom_splitter_.Invalidate();
  UpdateWindow();
}

bool MainFrame::OnSetCursor(gdi::point) {
  if (!busy_cursor_)
    ui::SetCursor(ui::Cursor::arrow);
  else if (ui::GetCursor() != ui::Cursor::app_starting)
    ui::SetCursor(ui::Cursor::app_starting);
  return true;
}

// What no control below sets, the frame sets: the bars and panels show the frame's cursor.
bool MainFrame::HandleEvent(MyFC::Event& event) {
  if (CustomWindow::HandleEvent(event)) return true;
  return event.kind == MyFC::EventKind::set_cursor && OnSetCursor(static_cast<MyFC::MouseEvent&>(event).point);
}

void MainFrame::UpdateTitle() {
  std::string title;
  if (document_.FrameCount() > 0) {
    title = document_.ProjectPath().empty() ? "(Untitled)" : file_base_name(document_.ProjectPath());
    if (document_.IsModified()) title += " *";
    title += " - ";
  }
  title += "Tarnwick";
  if (exists()) SetWindowText(title);
}
