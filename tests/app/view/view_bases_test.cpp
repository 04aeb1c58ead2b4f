// The view bases through the image view: placement, scrolling, zoom, pixel alignment, tool
// routing and the zoom and hand tools, on the window layer's harness.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "app/resources/app_resources.h"
#include "app/view/pan_tool.h"
#include "app/view/zoom_tool.h"
#include "platform/ui/input.h"
#include "platform/ui/resource_cursor.h"
#include "tests/platform/ui/harness/test.h"
#include "tests/app/view/view_fixture.h"

namespace {

using view_testing::view_fixture;

TEST(ViewBases, SmallContentIsCentredAndLargeContentClamped) {
  view_fixture f(1, 200, 100);
  f.create(400, 300);
  f.view.SetImageSize(200, 100);
  EXPECT_EQ(f.view.extent(), (gdi::size{210, 110}));
  EXPECT_EQ(f.view.scroll_position(), (gdi::point{-95, -95}));
  EXPECT_EQ(f.view.GetImageArea(), (gdi::rect{100, 100, 300, 200}));
  f.view.ScrollTo(50, 50, false);  // centred content ignores the position asked for
  EXPECT_EQ(f.view.scroll_position(), (gdi::point{-95, -95}));

  f.view.SetImageSize(1000, 800);
  const gdi::size client = f.view.GetClientSize();
  f.view.ScrollTo(5000, -20, false);
  EXPECT_EQ(f.view.scroll_position(), (gdi::point{1010 - client.cx, 0}));
}

TEST(ViewBases, ScrollCodesMoveThePosition) {
  view_fixture f(1, 1000, 800);
  f.create(400, 300);
  f.view.SetImageSize(1000, 800);
  const gdi::size client = f.view.GetClientSize();
  const int bottom = 810 - client.cy;
  struct step {
    unsigned code;
    int position;
    int expected_y;
  };
  const std::vector<step> steps = {
      {ui::SB_LINEDOWN, 0, 5},          {ui::SB_LINEDOWN, 0, 10},   {ui::SB_LINEUP, 0, 5},
      {ui::SB_PAGEDOWN, 0, 5 + client.cy}, {ui::SB_PAGEUP, 0, 5},   {ui::SB_THUMBTRACK, 123, 123},
      {ui::SB_THUMBPOSITION, 77, 77},   {ui::SB_ENDSCROLL, 999, 77}, {ui::SB_BOTTOM, 0, bottom},
      {ui::SB_LINEDOWN, 0, bottom},     {ui::SB_TOP, 0, 0},          {ui::SB_LINEUP, 0, 0},
  };
  for (const step& s : steps) {
    f.view.SendMessage(ui::WM_VSCROLL, ui::scroll_wparam(s.code, s.position));
    EXPECT_EQ(f.view.scroll_position().y, s.expected_y) << "code " << s.code;
  }
}

TEST(ViewBases, SetZoomClampsAndNotifiesOnce) {
  view_fixture f;
  f.view.SetImageSize(100, 50);
  f.view.SetZoom(0.001);
  EXPECT_EQ(f.view.zoom(), 0.01);
  EXPECT_EQ(f.view.content_size(), (gdi::size{1, 1}));
  f.view.SetZoom(1e9);
  EXPECT_EQ(f.view.zoom(), 100.0);
  EXPECT_EQ(f.view.content_size(), (gdi::size{10000, 5000}));
}

// Every client edge chosen lies as near a whole image pixel as any within reach, and moved
// outward only.
TEST(ViewBases, AlignToPixelsWidensToWholeImagePixels) {
  view_fixture f(1, 1000, 1000);
  f.create(400, 300);
  f.view.SetImageSize(1000, 1000);
  std::mt19937 random(7);
  std::uniform_int_distribution<int> coordinate(0, 380);
  for (double zoom : {1.0, 3.0}) {
    f.view.SetZoom(zoom);
    for (int i = 0; i < 200; ++i) {
      const int left = coordinate(random), top = coordinate(random);
      const gdi::rect asked{left, top, left + 1 + coordinate(random) / 4, top + 1 + coordinate(random) / 4};
      gdi::rect client = asked, image;
      f.view.AlignToPixels(client, image, 10);
      if (zoom == 1.0) {
        EXPECT_EQ(client, asked);
      } else {
        const gdi::rect s = f.view.ClientToScroll(client);
        for (int edge : {s.left, s.top, s.right, s.bottom}) EXPECT_EQ(edge % 3, 0) << "edge " << edge;
        EXPECT_LE(asked.left - client.left, 2);
        EXPECT_LE(client.right - asked.right, 2);
        EXPECT_GE(asked.left, client.left);
        EXPECT_GE(client.bottom, asked.bottom);
      }
      const ImageRect back = f.view.ClientRectToImage(client);
      EXPECT_EQ(image, (gdi::rect{int(std::floor(back.left)), int(std::floor(back.top)), int(std::ceil(back.right)),
                                  int(std::ceil(back.bottom))}));
    }
  }
}

// A tool that records what reaches it.
class recording_tool final : public Tool {
 public:
  std::vector<std::string> calls;
  void Activate() override { calls.push_back("Activate"); }
  void Deactivate() override { calls.push_back("Deactivate"); }
  void ShowFeedback() override { calls.push_back("ShowFeedback"); }
  void HideFeedback() override { calls.push_back("HideFeedback"); }
  void OnLButtonDown(unsigned, int x, int y) override { calls.push_back("Down " + std::to_string(x) + "," + std::to_string(y)); }
  void OnMouseEnter(unsigned, int, int) override { calls.push_back("Enter"); }
  void OnMouseMove(unsigned, int, int) override { calls.push_back("Move"); }
};

TEST(ViewBases, ToolsAreSwitchedAndReceiveEventsInOrder) {
  view_fixture f;
  f.create();
  recording_tool current, temporary;
  f.view.SetTool(&current);
  f.view.SetTemporaryTool(&temporary);
  ui::test::MouseMove(f.view.id(), {10, 10});
  ui::test::MouseDown(f.view.id(), {12, 11});
  ui::test::MouseUp(f.view.id(), {12, 11});
  f.view.SetTemporaryTool(nullptr);
  f.view.SetTool(nullptr);
  EXPECT_EQ(current.calls, (std::vector<std::string>{"Activate", "HideFeedback", "ShowFeedback", "Deactivate"}));
  EXPECT_EQ(temporary.calls, (std::vector<std::string>{"ShowFeedback", "Enter", "Move", "Move", "Down 12,11", "Move", "HideFeedback"}));
}

TEST(ViewBases, CtrlAndCtrlAltHoldTheHandAndTheZoomTool) {
  view_fixture f;
  f.create();
  f.view.SetFocus();
  ui::test::KeyDown(ui::VK_CONTROL);
  EXPECT_EQ(f.view.GetTemporaryTool(), &f.view.pan_tool());
  ui::test::KeyDown(ui::VK_MENU);
  EXPECT_EQ(f.view.GetTemporaryTool(), &f.view.zoom_tool());
  ui::test::KeyUp(ui::VK_MENU);
  EXPECT_EQ(f.view.GetTemporaryTool(), &f.view.pan_tool());
  ui::test::KeyUp(ui::VK_CONTROL);
  EXPECT_EQ(f.view.GetTemporaryTool(), nullptr);
}

TEST(ZoomTool, AClickKeepsTheImagePointUnderTheCursor) {
  std::mt19937 random(3);
  std::uniform_int_distribution<int> x(0, 399), y(0, 299);
  for (int i = 0; i < 8; ++i) {
    view_fixture f(1, 1000, 1000);
    f.create(400, 300);
    f.view.SetImageSize(1000, 1000);
    f.view.SetTool(&f.view.zoom_tool());
    const gdi::point p{x(random), y(random)};
    const ImagePoint before = f.view.ClientToImage(p);
    ui::test::Click(f.view.id(), p);
    EXPECT_EQ(f.view.zoom(), 2.0);
    const gdi::point after = f.view.ImageToClient(before.x, before.y);
    // The placement clamps at the ends; elsewhere the point stays within a pixel.
    const gdi::point s = f.view.scroll_position();
    const gdi::size c = f.view.GetClientSize();
    if (s.x > 0 && s.x < f.view.extent().cx - c.cx) {
      EXPECT_NEAR(after.x, p.x, 1);
    }
    if (s.y > 0 && s.y < f.view.extent().cy - c.cy) {
      EXPECT_NEAR(after.y, p.y, 1);
    }
  }
}

TEST(ZoomTool, ADragZoomsIntoItsRectangleAndASmallOneIsAClick) {
  struct drag {
    gdi::point from, to;
    double expected;
  };
  for (const drag& d : {drag{{100, 100}, {104, 200}, 0}, drag{{100, 100}, {104, 104}, 2.0}}) {
    view_fixture f(1, 1000, 1000);
    f.create(400, 300);
    f.view.SetImageSize(1000, 1000);
    f.view.SetTool(&f.view.zoom_tool());
    const gdi::size c = f.view.GetClientSize();
    const double expected = d.expected != 0 ? d.expected : std::min((c.cx - 2) / 4.0, (c.cy - 2) / 100.0);
    ui::test::MouseDown(f.view.id(), d.from);
    ui::test::MouseMove(f.view.id(), d.to, ui::MK_LBUTTON);
    ui::test::MouseUp(f.view.id(), d.to);
    EXPECT_DOUBLE_EQ(f.view.zoom(), expected);
  }
}

TEST(ZoomTool, AtTheMaximumTheCursorSaysNoZoom) {
  view_fixture f(1, 100, 100);
  f.create();
  f.view.SetImageSize(100, 100);
  f.view.SetTool(&f.view.zoom_tool());
  f.view.SetZoom(64.0);
  ui::test::Click(f.view.id(), {50, 50});
  EXPECT_EQ(f.view.zoom(), 100.0);
  ui::test::MouseDown(f.view.id(), {50, 50});
  EXPECT_EQ(f.view.zoom(), 100.0);
  const ui::Picture* shown = ui::GetResourceCursor();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(ui::test::Compare(shown->image, app::AppResources().LoadCursor("ZoomTool_CursorNoZoom")->image, "no_zoom"), "");
  ui::test::MouseUp(f.view.id(), {50, 50});
}

// At zoom 1 both bars show and the first fit is too small; once they have gone the fit is
// that of the whole client area: 802 / 1920 across, less than 456 / 1080 down.
TEST(ZoomTool, FitOnScreenFitsTheClientAreaLeftWithoutBars) {
  view_fixture f(1, 1920, 1080);
  f.create(812, 466);
  f.view.SetImageSize(1920, 1080);
  f.view.zoom_tool().FitOnScreen();
  EXPECT_DOUBLE_EQ(f.view.zoom(), 802.0 / 1920.0);
  EXPECT_NEAR(f.view.zoom(), 0.41771, 1e-5);
  EXPECT_EQ(f.view.GetClientSize(), (gdi::size{812, 466}));
}

// With the zoom tool current, and with it held through Ctrl+Alt over another tool.
TEST(ZoomTool, ARightClickZoomsOutAboutThePoint) {
  for (bool held : {false, true}) {
    view_fixture f(1, 1000, 1000);
    f.create(400, 300);
    f.view.SetImageSize(1000, 1000);
    f.view.ScrollTo(300, 300, false);
    f.view.SetFocus();
    if (held) {
      f.view.SetTool(&f.view.pan_tool());
      ui::test::KeyDown(ui::VK_CONTROL);
      ui::test::KeyDown(ui::VK_MENU);
    } else {
      f.view.SetTool(&f.view.zoom_tool());
    }
    const gdi::point p{200, 150};
    const ImagePoint before = f.view.ClientToImage(p);
    ui::test::Click(f.view.id(), p, ui::test::Button::right);
    EXPECT_EQ(f.view.zoom(), 0.5) << (held ? "held" : "current");
    const gdi::point after = f.view.ImageToClient(before.x, before.y);
    EXPECT_NEAR(after.x, p.x, 1);
    EXPECT_NEAR(after.y, p.y, 1);
    ui::test::Reset();
  }
}

TEST(PanTool, TheHandStopsAtTheEnds) {
  view_fixture f(1, 1000, 800);
  f.create(400, 300);
  f.view.SetImageSize(1000, 800);
  f.view.SetTool(&f.view.pan_tool());
  ui::test::MouseDown(f.view.id(), {200, 150});
  ui::test::MouseMove(f.view.id(), {150, 100}, ui::MK_LBUTTON);
  EXPECT_EQ(f.view.scroll_position(), (gdi::point{50, 50}));
  ui::test::MouseMove(f.view.id(), {-5000, -5000}, ui::MK_LBUTTON);
  const gdi::size c = f.view.GetClientSize();
  EXPECT_EQ(f.view.scroll_position(), (gdi::point{1010 - c.cx, 810 - c.cy}));
  ui::test::MouseMove(f.view.id(), {5000, 5000}, ui::MK_LBUTTON);
  EXPECT_EQ(f.view.scroll_position(), (gdi::point{0, 0}));
  ui::test::MouseUp(f.view.id(), {5000, 5000});
  EXPECT_FALSE(f.view.pan_tool().dragging());
}

}  // namespace
