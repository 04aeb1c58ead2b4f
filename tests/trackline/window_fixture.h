#pragma once
// The trackline control in a root window of the test, bound to a recording fake composition,
// driven by injected input on the manual clock.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

#include "tests/platform/ui/harness/test.h"
#include "tests/trackline/fake_composition.h"
#include "tests/widgets/recording_widget.h"
#include "trackline/resources/trackline_resources.h"
#include "trackline/internal/trackline_control.h"
#include "widgets/resources.h"

namespace test {

// Where the strips start in the control.
inline constexpr int kThumbLineTop = 8;
inline constexpr int kRulerTop = 21;
inline constexpr int kGraphTop = 37;

class trackline_window : public ::testing::Test {
 protected:
  trackline_window() { MyFC::SetResourceModule(&trackline::TracklineResources()); }
  ~trackline_window() override { control->SetComposition(nullptr); }

  // The control fills the window; its composition attached, the log cleared.
  void Open(int width, int height) {
    control->SetBounds({0, 0, width, height});
    root.AddChild(control.get());
    ASSERT_TRUE(root.Open(width, height));
    control->SetComposition(&comp);
    ui::test::Flush();
    comp.log.clear();
  }
  // A press, moves with the button held, and the release where the last move ended; after a
  // pause, so that it is never a double click.
  void Drag(gdi::point from, std::initializer_list<gdi::point> moves) {
    ui::test::Advance(1000);
    ui::test::MouseDown(root.id(), from);
    gdi::point last = from;
    for (gdi::point p : moves) {
      ui::test::MouseMove(root.id(), p, ui::MK_LBUTTON);
      last = p;
    }
    ui::test::MouseUp(root.id(), last);
  }
  // x of frame f in the thumb line, the ruler and the graph.
  [[nodiscard]] int X(double f) const { return control->TimeMapping().X(f); }

  fake_composition comp;
  widgets_testing::test_root<> root;
  std::unique_ptr<trackline::TWTrackline> control = std::make_unique<trackline::TWTrackline>();
};

inline gdi::colorref Pixel(const gdi::surface& s, int x, int y) {
  const gdi::surface_pixel p = s.pixel(x, y);
  return gdi::RGB(p.r, p.g, p.b);
}

}  // namespace test
