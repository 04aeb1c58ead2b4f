// A small frame to look at on a real display: menus, a view with scroll bars, the status bar
// and a tool-tip. Run it under X (for example `xvfb-run -a ui_frame_demo out.png`): after a
// moment it opens the File menu, shows a tip, saves a picture of the screen and ends.
#include <QApplication>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QPixmap>

#include <string>

#include "platform/gdi/text.h"
#include "platform/ui/application.h"
#include "platform/ui/frame_window.h"
#include "platform/ui/resource_module.h"
#include "platform/ui/scroll_bar.h"
#include "platform/ui/status_bar.h"
#include "platform/ui/sys_color.h"
#include "platform/ui/timer.h"
#include "platform/ui/tool_tip.h"
#include "platform/ui/view.h"

namespace {

ui::ResourceModule demo_resources() {
  ui::ResourceModule m("demo");
  m.AddString(ui::AFX_IDS_APP_TITLE, "Tarnwick");
  m.AddString(ui::AFX_IDS_IDLEMESSAGE, "Ready");
  m.AddString(57600, "Starts a project from an image sequence\nNew Project");
  m.AddString(57601, "Opens a project\nOpen");
  m.AddString(57603, "Saves the project\nSave");
  m.AddString(57665, "Quits the application\nExit");
  auto bar = std::make_shared<ui::Menu>();
  auto file = std::make_shared<ui::Menu>();
  file->AppendMenu(ui::MF_STRING, 57600, "&New Project...\tCtrl+N");
  file->AppendMenu(ui::MF_STRING, 57601, "&Open...\tCtrl+O");
  file->AppendMenu(ui::MF_STRING, 57603, "&Save\tCtrl+S");
  file->AppendSeparator();
  auto format = std::make_shared<ui::Menu>();
  for (auto [id, text] : {std::pair{32835u, "BMP"}, {32836u, "PNG"}, {32837u, "TGA"}}) format->AppendMenu(ui::MF_STRING, id, text);
  file->AppendPopup("Rendering Format", format);
  file->AppendSeparator();
  file->AppendMenu(ui::MF_STRING, 57665, "E&xit");
  auto view = std::make_shared<ui::Menu>();
  view->AppendMenu(ui::MF_STRING, ui::ID_VIEW_STATUS_BAR, "&Status Bar");
  bar->AppendPopup("&File", file);
  bar->AppendPopup("&View", view);
  m.AddMenu(128, bar);
  return m;
}

// A checkerboard larger than the window, scrolled by its bars, with a tip over its top-left.
class demo_view final : public ui::View, public ui::ToolTipOwner {
 public:
  ui::ToolTip tip{*this, *this};
  int x = 0, y = 0;

  bool OnToolTipText(gdi::point p, std::string& text, gdi::rect& area) override {
    area = {300, 200, 500, 320};
    if (!area.contains(p)) return false;
    text = "Zoom In (Ctrl++)";
    return true;
  }
  ui::LRESULT WindowProc(unsigned message, ui::WPARAM wParam, ui::LPARAM lParam) override {
    tip.RelayEvent(message, lParam);
    if (message == ui::WM_HSCROLL || message == ui::WM_VSCROLL) return 0;
    return View::WindowProc(message, wParam, lParam);
  }

 protected:
  void OnSize(unsigned, int cx, int cy) override {
    ui::SetScrollInfo(*this, ui::SB_HORZ, {sizeof(ui::SCROLLINFO), ui::SIF_ALL, 0, 1999, static_cast<unsigned>(cx), x, 0});
    ui::SetScrollInfo(*this, ui::SB_VERT, {sizeof(ui::SCROLLINFO), ui::SIF_ALL, 0, 1499, static_cast<unsigned>(cy), y, 0});
  }
  void OnPaint() override {
    ui::PaintDC dc(*this);
    const gdi::rect client = GetClientRect();
    for (int ty = 0; ty < client.bottom; ty += 32)
      for (int tx = 0; tx < client.right; tx += 32)
        gdi::FillSolidRect(dc, {tx, ty, tx + 32, ty + 32},
                           ((tx + ty) / 32) % 2 == 0 ? gdi::RGB(90, 110, 140) : gdi::RGB(160, 170, 190));
    gdi::SetBkMode(dc, gdi::TRANSPARENT);
    gdi::SetTextColor(dc, gdi::RGB(255, 255, 255));
    gdi::DrawText(dc, "view", client, gdi::DT_CENTER | gdi::DT_VCENTER | gdi::DT_SINGLELINE);
  }
};

class demo_app final : public ui::Application {
 public:
  explicit demo_app(std::string png) : png_(std::move(png)) {
    commands().On(57600, [] {});
    commands().On(57601, [] {});
    commands().On(57603, [] {});
  }

  bool InitInstance() override {
    if (!frame_.LoadFrame(128, resources_, {40, 40, 680, 500})) return false;
    if (!view_.Create(&frame_, {0, 0, 100, 100})) return false;
    frame_.SetActiveView(&view_);
    if (!status_.Create(frame_)) return false;
    frame_.RecalcLayout();
    step_.Start(800);
    return true;
  }

 private:
  // First a tip over the view, then the File menu open on its first item, then the picture.
  void next() {
    switch (stage_++) {
      case 0:
        view_.tip.RelayEvent(ui::WM_MOUSEMOVE, ui::MAKELPARAM(360, 240));
        break;
      case 1:
        if (auto* bar = QApplication::activeWindow() ? QApplication::activeWindow()->findChild<QMenuBar*>() : nullptr)
          open_menu(*bar);
        else
          for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* b = top->findChild<QMenuBar*>()) open_menu(*b);
        break;
      default:
        QGuiApplication::primaryScreen()->grabWindow(0).save(QString::fromStdString(png_));
        step_.Stop();
        frame_.DestroyWindow();
        break;
    }
  }
  static void open_menu(QMenuBar& bar) {
    bar.setActiveAction(bar.actions().front());
    if (QMenu* file = bar.actions().front()->menu(); file != nullptr && !file->actions().isEmpty())
      file->setActiveAction(file->actions().front());
  }

  std::string png_;
  ui::ResourceModule resources_ = demo_resources();
  ui::FrameWindow frame_;
  demo_view view_;
  ui::StatusBar status_;
  ui::Timer step_{[this] { next(); }};
  int stage_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  demo_app app(argc > 1 ? argv[1] : "frame-demo.png");
  return ui::AppMain(argc, argv, app);
}
