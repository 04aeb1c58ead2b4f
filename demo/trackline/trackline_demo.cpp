// The trackline in a window of its own, to look at on a real display: run it under X (for
// example `xvfb-run -a trackline_demo out.png`); after a moment it saves a picture of the screen
// and ends. The control comes from the library through its exports, as in the application.
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

#include <string>

#include "platform/ui/application.h"
#include "platform/ui/timer.h"
#include "tests/trackline/fake_composition.h"
#include "trackline/tw_trackline.h"
#include "widgets/custom_window.h"
#include "widgets/panel.h"

namespace {

class demo_app final : public ui::Application {
 public:
  explicit demo_app(std::string png) : png_(std::move(png)) {}
  ~demo_app() override {
    if (trackline_ != nullptr) {
      trackline_->SetComposition(nullptr);
      panel_.RemoveChild(trackline_);
      FreeTrackline(trackline_);
    }
  }

  bool InitInstance() override {
    trackline_ = CreateTrackline();
    if (trackline_ == nullptr) return false;
    // As in the application's trackline panel, which paints the face behind it.
    panel_.SetBounds({0, 0, 900, 160});
    trackline_->SetBounds({0, 0, 900, 160});  // room for the overlay row and three segments
    panel_.AddChild(trackline_);
    root_.AddChild(&panel_);
    if (!root_.Create(nullptr, {40, 40, 940, 200}, {}, "Trackline")) return false;
    root_.ShowWindow(true);
    comp_.Load(500, 3);
    comp_.work_area = {120, 330};
    comp_.current = 250;
    const Span spans[] = {{150, 300}, {200, 260}, {230, 420}};
    for (int i = 0; i < 3; ++i) {
      comp_.segments[i]->span = spans[i];
      comp_.segments[i]->key = spans[i].first + 20;
      comp_.segments[i]->data = {spans[i].first + 5, spans[i].first + 40};
    }
    comp_.segments[1]->queued = true;
    comp_.SetActiveSegment(2);
    trackline_->SetComposition(&comp_);
    comp_.overlay.Load(200, 140, {20, 150});
    comp_.overlay.active = {170, 230};
    comp_.overlay.match = 210;
    comp_.overlay.listener->MatchFrameChanged();
    trackline_->ZoomIn();
    comp_.SetShownFrame(262);
    step_.Start(800);
    return true;
  }

 private:
  void next() {
    QGuiApplication::primaryScreen()->grabWindow(0).save(QString::fromStdString(png_));
    step_.Stop();
    root_.DestroyWindow();
  }

  std::string png_;
  test::fake_composition comp_;
  MyFC::CustomWindow<ui::ChildWindow> root_;
  MyFC::Panel panel_;
  TW::Trackline* trackline_ = nullptr;
  ui::Timer step_{[this] { next(); }};
};

}  // namespace

int main(int argc, char** argv) {
  demo_app app(argc > 1 ? argv[1] : "trackline-demo.png");
  return ui::AppMain(argc, argv, app);
}
