// The bar's zoom controls on a root window of their own, over an image view of 1000 x 1000
// pixels in a 400 x 300 window; text typed through Qt as a user types it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/resources/app_resources.h"
#include "app/zoom_buttons.h"
#include "app/zoom_edit.h"
#include "app/zoom_slider.h"
#include "platform/ui/cursor.h"
#include "platform/ui/frame_window.h"
#include "platform/ui/popup_menu.h"
#include "platform/ui/resource_cursor.h"
#include "platform/ui/sys_color.h"
#include "tests/platform/ui/harness/test.h"
#include "platform/ui/timer.h"
#include "tests/app/panel_root.h"
#include "tests/app/view/view_fixture.h"
#include "tests/widgets/recording_widget.h"

namespace {

struct zoom_controls {
  explicit zoom_controls(int frames = 1) : f(frames, 1000, 1000) {
    root.AddChild(&edit);
    root.AddChild(&out);
    root.AddChild(&slider);
    root.AddChild(&in);
    edit.SetBounds({0, 0, 100, 16});
    out.SetBounds({100, 0, 125, 16});
    slider.SetBounds({125, 0, 237, 16});  // a track of 100 pixels from x 131
    in.SetBounds({237, 0, 262, 16});
    f.create(400, 300);
    f.view.SetImageSize(1000, 1000);
    EXPECT_TRUE(root.Open(300, 40));
    ui::test::Flush();
  }

  // Opens the zoom field's edit, types the text over the zoom shown and presses Enter.
  void type_zoom(const std::string& text) {
    ASSERT_TRUE(app_testing::type_into_field(root.id(), {20, 8}, text)) << "no edit opened";
  }

  std::string shown_text() {
    std::string text;
    edit.text_edit().FormatValue(text);
    return text;
  }

  app_testing::app_glyphs glyphs;
  view_testing::view_fixture f;
  widgets_testing::test_root<ui::FrameWindow> root;
  ZoomEdit edit{f.view};
  ZoomOut out{f.view};
  ZoomSlider slider{f.view};
  ZoomIn in{f.view};
};

TEST(ZoomControls, TheZoomFieldTakesANumberWithOrWithoutThePercentSign) {
  struct typed {
    const char* text;
    double zoom;  // 0: unchanged
  };
  const std::vector<typed> table = {
      {"150", 1.5},   {"150%", 1.5}, {"150 %", 1.5}, {"150% x", 0}, {"150x", 0},
      {"", 0},        {"nan", 0},    {"0", 0.01},    {"100000", 100.0},
  };
  for (const typed& t : table) {
    zoom_controls c;
    c.f.view.SetZoom(0.5);
    c.type_zoom(t.text);
    EXPECT_EQ(c.f.view.zoom(), t.zoom == 0 ? 0.5 : t.zoom) << '"' << t.text << '"';
    EXPECT_FALSE(c.edit.text_edit().IsEditing());
    ui::test::Reset();
  }
}

TEST(ZoomControls, TheZoomFieldShowsTheRoundedPercentage) {
  zoom_controls c;
  for (auto [zoom, text] : {std::pair{0.41773, "42%"}, std::pair{1.0, "100%"}, std::pair{0.01, "1%"}}) {
    c.f.view.SetZoom(zoom);
    EXPECT_EQ(c.shown_text(), text);
  }
}

TEST(ZoomControls, WithoutFramesNoControlChangesTheZoom) {
  zoom_controls c(0);
  const double zoom = c.f.view.zoom();
  c.type_zoom("150");
  ui::test::ExpectPopupMenu([](const ui::Menu&) { return 4u; });
  ui::test::Click(c.root.id(), {95, 8});
  EXPECT_TRUE(ui::test::AllPromptsCame());
  for (int x : {110, 181, 250}) {
    ui::test::Advance(ui::GetDoubleClickTime() + 1);
    ui::test::Click(c.root.id(), {x, 8});
  }
  EXPECT_EQ(c.f.view.zoom(), zoom);
}

// The unclamped scroll position that keeps the client centre's image point at the centre.
gdi::point centred_scroll(TWView& view, double zoom_before, gdi::point scroll_before) {
  const gdi::size c = view.GetClientSize();
  const double factor = view.zoom() / zoom_before;
  return {static_cast<int>(std::lround((scroll_before.x + c.cx / 2 - view.margin()) * factor + view.margin() - c.cx / 2)),
          static_cast<int>(std::lround((scroll_before.y + c.cy / 2 - view.margin()) * factor + view.margin() - c.cy / 2))};
}

TEST(ZoomControls, TheButtonsAndTheSliderZoomAboutTheCentre) {
  struct action {
    const char* name;
    gdi::point click;
    double zoom;
  };
  for (const action& a : {action{"zoom in", {250, 8}, 2.0}, action{"zoom out", {110, 8}, 0.5},
                          action{"slider middle", {131 + 50, 8}, 2.0}, action{"slider left", {131, 8}, 0.25}}) {
    zoom_controls c;
    c.f.view.ScrollTo(300, 200, false);
    const gdi::point before = c.f.view.scroll_position();
    ui::test::Click(c.root.id(), a.click);
    EXPECT_DOUBLE_EQ(c.f.view.zoom(), a.zoom) << a.name;
    const gdi::point expected = centred_scroll(c.f.view, 1.0, before);
    const gdi::size client = c.f.view.GetClientSize();
    if (c.f.view.extent().cx > client.cx) {
      EXPECT_NEAR(c.f.view.scroll_position().x, expected.x, 1) << a.name;
    }
    if (c.f.view.extent().cy > client.cy) {
      EXPECT_NEAR(c.f.view.scroll_position().y, expected.y, 1) << a.name;
    }
    ui::test::Reset();
  }
}

TEST(ZoomControls, TheSliderIsLogarithmicFromAQuarterToSixteen) {
  zoom_controls c;
  struct point {
    double zoom, value;
  };
  for (const point& p : {point{0.25, 0.0}, point{2.0, 0.5}, point{16.0, 1.0}, point{0.125, -1.0 / 6}, point{32.0, 7.0 / 6}}) {
    c.f.view.SetZoom(p.zoom);
    EXPECT_NEAR(c.slider.GetValue(), p.value, 1e-12) << "zoom " << p.zoom;
  }
  c.slider.SetValue(1.0);
  EXPECT_DOUBLE_EQ(c.f.view.zoom(), 16.0);
}

// The items checked in the list shown at each zoom.
std::vector<std::string> checked_items(const ui::Menu& menu) {
  std::vector<std::string> checked;
  for (int i = 0; i < menu.GetMenuItemCount(); ++i)
    if ((menu.GetMenuState(i) & ui::MF_CHECKED) != 0) checked.push_back(menu.GetMenuString(i));
  return checked;
}

TEST(ZoomControls, TheListChecksThePresetOfTheZoom) {
  zoom_controls c;
  struct shown {
    double zoom;
    std::vector<std::string> checked;
  };
  for (const shown& s : {shown{1.0, {"100%"}}, shown{0.41773, {}}, shown{4.0, {"400%"}}}) {
    c.f.view.SetZoom(s.zoom);
    std::vector<std::string> seen{"not shown"};
    int items = 0;
    ui::test::ExpectPopupMenu([&](const ui::Menu& menu) {
      seen = checked_items(menu);
      items = menu.GetMenuItemCount();
      return 0u;
    });
    ui::test::Advance(ui::GetDoubleClickTime() + 1);
    ui::test::Click(c.root.id(), {c.edit.button_rect().left + 2, 8});
    EXPECT_TRUE(ui::test::AllPromptsCame());
    EXPECT_EQ(seen, s.checked) << "zoom " << s.zoom;
    EXPECT_EQ(items, 7);
    EXPECT_EQ(c.f.view.zoom(), s.zoom);
  }
}

TEST(ZoomControls, AChosenPresetKeepsTheScrollPositionAndFitFitsTheFrame) {
  zoom_controls c;
  c.f.view.ScrollTo(300, 200, false);
  ui::test::ExpectPopupMenu([](const ui::Menu& menu) { return static_cast<unsigned>(menu.GetMenuItemID(3)); });
  ui::test::Click(c.root.id(), {95, 8});
  EXPECT_EQ(c.f.view.zoom(), 2.0);
  EXPECT_EQ(c.f.view.scroll_position(), (gdi::point{300, 200}));

  ui::test::Advance(ui::GetDoubleClickTime() + 1);
  ui::test::ExpectPopupMenu([](const ui::Menu& menu) { return static_cast<unsigned>(menu.GetMenuItemID(6)); });
  ui::test::Click(c.root.id(), {95, 8});
  EXPECT_TRUE(ui::test::AllPromptsCame());
  const gdi::size client = c.f.view.GetClientSize();
  EXPECT_DOUBLE_EQ(c.f.view.zoom(), std::min(client.cx - 10, client.cy - 10) / 1000.0);
}

TEST(ZoomControls, ADoubleClickOnTheButtonOpensTheListOnceMore) {
  zoom_controls c;
  int shown = 0;
  for (int i = 0; i < 2; ++i)
    ui::test::ExpectPopupMenu([&](const ui::Menu&) {
      ++shown;
      return 0u;
    });
  ui::test::Advance(ui::GetDoubleClickTime() + 1);
  const std::uint64_t before = ui::Now();
  ui::test::Click(c.root.id(), {95, 8});
  ui::test::Click(c.root.id(), {95, 8});
  EXPECT_TRUE(ui::test::AllPromptsCame());
  EXPECT_EQ(shown, 2);
  EXPECT_GE(ui::Now() - before, 100u);
  EXPECT_FALSE(c.edit.HasCapture());
}

TEST(ZoomControls, TheButtonShowsTheHandThatClicks) {
  zoom_controls c;
  ui::test::MouseMove(c.root.id(), {95, 8});
  EXPECT_EQ(ui::GetCursor(), ui::Cursor::resource);
  const ui::Picture* shown = ui::GetResourceCursor();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(ui::test::Compare(shown->image, app::AppResources().LoadCursor("CURSORHANDCLICK")->image, "hand_click"), "");
  ui::test::MouseMove(c.root.id(), {20, 8});
  EXPECT_EQ(ui::GetCursor(), ui::Cursor::arrow);
}

}  // namespace
