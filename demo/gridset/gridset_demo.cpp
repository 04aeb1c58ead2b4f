// The property editor in a panel, to look at on a real display. Run it under X (for example
// `xvfb-run -a -s "-screen 0 800x600x24" gridset_demo out.png`): after a moment it selects a
// row, opens a text edit, saves a picture of the screen and ends.
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

#include <string>

#include "platform/gdi/text.h"
#include "platform/ui/application.h"
#include "platform/ui/frame_window.h"
#include "platform/ui/input.h"
#include "platform/ui/resource_module.h"
#include "platform/ui/sys_color.h"
#include "platform/ui/timer.h"
#include "tests/gridset/editor_panel.h"
#include "tests/gridset/fake_properties.h"
#include "widgets/custom_window.h"

namespace {

using gridset_testing::fake_property;

class demo_window final : public MyFC::CustomWindow<ui::FrameWindow> {
 public:
  demo_window() {
    add(object.table, "Start frame").hint = "the first frame of the composition, as the user counts frames";
    add(object.table, "Export", fake_property::kind::check).value = 1;
    add(object.table, "Alignment", fake_property::kind::choice).value = 1;
    fake_property& size = add(object.table, "Size", fake_property::kind::group);
    add(size.children, "Height").value = 576;
    add(size.children, "Width").value = 720;
    add(object.table, "Read only").state = PropertyControl::read_only;
    for (int i = 0; i < 8; ++i) add(object.table, "Row " + std::to_string(i)).value = i;
    properties.back()->hint = "a number of the fake object, typed in place";
    AddChild(&panel);
  }
  void Layout() override { panel.SetBounds(GetBounds()); }
  using CustomWindow::OnPaint;  // the window's paint message, beside the tree's painting
  // The panel's caption, above the editor.
  void OnPaint(gdi::device_context& dc, const gdi::rect&) override {
    gdi::FillSolidRect(dc, {0, 0, GetSize().cx, 12}, ui::GetSysColor(ui::COLOR_INACTIVECAPTION));
    gdi::SetBkMode(dc, gdi::TRANSPARENT);
    gdi::DrawText(dc, "Fake Properties", {2, 0, GetSize().cx, 12}, gdi::DT_LEFT | gdi::DT_VCENTER | gdi::DT_SINGLELINE);
  }

  gridset_testing::call_log log;
  std::vector<std::unique_ptr<fake_property>> properties;
  gridset_testing::fake_object object;
  gridset_testing::editor_panel panel;

 private:
  fake_property& add(PropertyTable& table, const std::string& name, fake_property::kind k = fake_property::kind::value) {
    properties.push_back(std::make_unique<fake_property>(log, name, k));
    table[name] = properties.back().get();
    return *properties.back();
  }
};

class demo_app final : public ui::Application {
 public:
  explicit demo_app(std::string png) : png_(std::move(png)) { resources_.AddString(ui::AFX_IDS_APP_TITLE, "Gridset"); }

  bool InitInstance() override {
    if (!frame_.LoadFrame(128, resources_, {40, 40, 260, 260})) return false;
    frame_.ShowWindow(true);
    frame_.panel.editor().SetObject(&frame_.object);
    step_.Start(600);
    return true;
  }

 private:
  void next() {
    ui::Window& editor = *frame_.panel.window();
    switch (stage_++) {
      case 0:  // "Row 7" selected, its edit open
        click(editor, {150, 8 + 10 * 16});
        break;
      default:
        QGuiApplication::primaryScreen()->grabWindow(0).save(QString::fromStdString(png_));
        step_.Stop();
        frame_.panel.editor().Shutdown();
        frame_.DestroyWindow();
        break;
    }
  }
  static void click(ui::Window& window, gdi::point p) {
    window.SendMessage(ui::WM_LBUTTONDOWN, ui::MK_LBUTTON, ui::MAKELPARAM(p.x, p.y));
    window.SendMessage(ui::WM_LBUTTONUP, 0, ui::MAKELPARAM(p.x, p.y));
  }

  std::string png_;
  ui::ResourceModule resources_{"gridset demo"};
  demo_window frame_;
  ui::Timer step_{[this] { next(); }};
  int stage_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  demo_app app(argc > 1 ? argv[1] : "gridset-demo.png");
  return ui::AppMain(argc, argv, app);
}
