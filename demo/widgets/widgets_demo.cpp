// A window of the framework's widgets to look at on a real display. Run it under X (for example
// `xvfb-run -a widgets_demo out.png`): after a moment it opens the text field's edit, saves a
// picture of the screen and ends.
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

#include <string>

#include "app/resources/app_resources.h"
#include "platform/ui/application.h"
#include "platform/ui/frame_window.h"
#include "platform/ui/pixel_art.h"
#include "platform/ui/timer.h"
#include "widgets/cmd_check_box.h"
#include "widgets/color_box.h"
#include "widgets/custom_window.h"
#include "widgets/labelled_widget.h"
#include "widgets/panel.h"
#include "widgets/resources.h"
#include "widgets/size_grip.h"
#include "widgets/small_button.h"
#include "widgets/small_slider.h"
#include "widgets/text_control.h"
#include "widgets/tool_bar.h"

namespace {

constexpr unsigned checked_tool = 32886, plain_tool = 32887, eye = 32780;

ui::ResourceModule demo_resources() {
  ui::ResourceModule m("widgets demo");
  m.AddString(ui::AFX_IDS_APP_TITLE, "Widgets");
  for (const auto& [name, picture] : app::AppResources().bitmaps()) m.AddBitmap(name, picture);
  ui::AddGlyph(m, "EYE", "EYE_MASK",
               ui::PixelArt({".........", "...kkk...", ".kkwwwkk.", "kwwkbkwwk", "kwkbbbkwk", "kwwkbkwwk",
                             ".kkwwwkk.", "...kkk...", "........."}));
  return m;
}

struct opacity final : MyFC::TextControl {
  int percent = 50;
  bool FormatValue(std::string& text) const override {
    text = std::to_string(percent) + "%";
    return true;
  }
  void ParseValue(const std::string& text) override { percent = std::stoi(text); }
};

struct swatch final : MyFC::ColorBox {
  std::uint32_t color = gdi::RGB(200, 40, 40);
  [[nodiscard]] std::uint32_t GetColor() const override { return color; }
  void SetColor(std::uint32_t c) override { color = c; }
};

struct slider final : SmallSlider {
  double value = 0.3;
  [[nodiscard]] double GetValue() const override { return value; }
  void SetValue(double v) override { value = v; }
};

class demo_window final : public MyFC::CustomWindow<ui::FrameWindow> {
 public:
  demo_window() {
    const MyFC::ToolBarEntry entries[] = {
        {checked_tool, "TOOL_HAND"}, {plain_tool, "TOOL_ZOOM"}, {32885, "TOOL_ARROW"}, {0, nullptr},
        {32892, "TOOL_BRUSH"},       {32894, "TOOL_FILL"}};
    tools.SetButtonSize(21, 21);
    tools.SetButtons(entries, 6);
    panel.AddChild(&tools);
    eye_row.SetLabel("Underlay");
    eye_row.SetLabelSide(1);
    eye_row.SetChild(&eye_box);
    colour_row.SetLabel("Background:");
    colour_row.SetChild(&colour);
    opacity_row.SetLabel("Opacity:");
    opacity_row.SetChild(&field);
    for (MyFC::LabelledWidget* row : {&eye_row, &colour_row, &opacity_row}) panel.AddChild(row);
    panel.AddChild(&zoom_out);
    panel.AddChild(&zoom_slider);
    panel.AddChild(&zoom_in);
    panel.AddChild(&grip);
    AddChild(&panel);
    commands().On(checked_tool, [] {});
    commands().OnUpdate(checked_tool, [](ui::CmdUI& element) { element.SetRadio(true); });
    commands().On(plain_tool, [] {});
    commands().On(32892, [] {});
    commands().On(32894, [] {});
    commands().On(eye, [] {});
    commands().OnUpdate(eye, [](ui::CmdUI& element) { element.SetCheck(1); });
  }

  void Layout() override {
    const gdi::rect all = GetBounds();
    panel.SetBounds(all);
    tools.SetBounds({8, 8, 8 + tools.GetPreferredSize().cx, 8 + tools.GetPreferredSize().cy});
    eye_row.SetBounds({8, 40, 120, 59});
    colour_row.SetBounds({8, 62, 160, 81});
    opacity_row.SetBounds({8, 84, 160, 103});
    field.UpdateExtent();
    zoom_out.SetBounds({8, 110, 33, 126});
    zoom_slider.SetBounds({33, 110, 113, 126});
    zoom_in.SetBounds({113, 110, 138, 126});
    grip.SetBounds({all.right - 12, all.bottom - 12, all.right, all.bottom});
  }

  MyFC::Panel panel;
  MyFC::ToolBar tools;
  MyFC::CmdCheckBox eye_box{eye, "EYE", "EYE_MASK"};
  swatch colour;
  opacity field;
  MyFC::LabelledWidget eye_row, colour_row, opacity_row;
  SmallButton zoom_out{"ZoomOut", "ZoomOutMask"}, zoom_in{"ZoomIn", "ZoomInMask"};
  slider zoom_slider;
  SizeGrip grip;
};

class demo_app final : public ui::Application {
 public:
  explicit demo_app(std::string png) : png_(std::move(png)) {}

  bool InitInstance() override {
    if (!frame_.LoadFrame(128, resources_, {40, 40, 280, 220})) return false;
    frame_.ShowWindow(true);
    step_.Start(600);
    return true;
  }

 private:
  // The field's edit opened, then the picture.
  void next() {
    switch (stage_++) {
      case 0: {
        const gdi::point at = frame_.field.GetOrigin();
        frame_.SendMessage(ui::WM_LBUTTONDOWN, ui::MK_LBUTTON, ui::MAKELPARAM(at.x + 3, at.y + 3));
        frame_.SendMessage(ui::WM_LBUTTONUP, 0, ui::MAKELPARAM(at.x + 3, at.y + 3));
        break;
      }
      default:
        QGuiApplication::primaryScreen()->grabWindow(0).save(QString::fromStdString(png_));
        step_.Stop();
        frame_.DestroyWindow();
        break;
    }
  }

  std::string png_;
  ui::ResourceModule resources_ = demo_resources();
  // The widgets load their glyphs when they are made.
  bool module_set_ = (MyFC::SetResourceModule(&resources_), true);
  demo_window frame_;
  ui::Timer step_{[this] { next(); }};
  int stage_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  demo_app app(argc > 1 ? argv[1] : "widgets-demo.png");
  return ui::AppMain(argc, argv, app);
}
