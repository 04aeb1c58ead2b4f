// The property editor through its library's two entries, hosted by a panel of a test window and
// driving fake properties whose controls come from this binary's copy of the widget framework.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/ui/edit_control.h"
#include "platform/ui/input.h"
#include "platform/ui/scroll_bar.h"
#include "platform/ui/sys_color.h"
#include "tests/platform/ui/harness/test.h"
#include "tests/gridset/editor_panel.h"
#include "tests/gridset/fake_properties.h"
#include "tests/platform/exported_names.h"
#include "tests/widgets/recording_widget.h"

namespace {

using gridset_testing::call_log;
using gridset_testing::fake_property;
using kind = fake_property::kind;

constexpr int row_height = 16;

gdi::colorref colour_at(const gdi::surface& s, int x, int y) {
  const gdi::surface_pixel p = s.pixel(x, y);
  return gdi::RGB(p.r, p.g, p.b);
}

// The darkest pixel of an area: the colour of text drawn there in full.
gdi::colorref darkest(const gdi::surface& s, const gdi::rect& area) {
  gdi::colorref best = gdi::RGB(255, 255, 255);
  for (int y = area.top; y < area.bottom; ++y)
    for (int x = area.left; x < area.right; ++x) {
      const gdi::colorref c = colour_at(s, x, y);
      if (gdi::GetRValue(c) + gdi::GetGValue(c) + gdi::GetBValue(c) <
          gdi::GetRValue(best) + gdi::GetGValue(best) + gdi::GetBValue(best))
        best = c;
    }
  return best;
}

struct Gridset : testing::Test {
  // The properties outlive the editor, which destroys its controls through them.
  call_log log;
  std::vector<std::unique_ptr<fake_property>> properties;
  gridset_testing::fake_object object;
  widgets_testing::test_root<> host;
  gridset_testing::editor_panel panel;

  void SetUp() override {
    panel.SetBounds({0, 0, 120, 100});
    host.AddChild(&panel);
    ASSERT_TRUE(host.Open(200, 140));
    host.ShowWindow(true);
    ASSERT_NE(panel.window(), nullptr);
  }

  fake_property& Add(PropertyTable& table, const std::string& name, kind k = kind::value) {
    properties.push_back(std::make_unique<fake_property>(log, name, k));
    table[name] = properties.back().get();
    return *properties.back();
  }

  ui::Window& Window() const { return *panel.window(); }
  // A point of the editor's child window, in the host's client coordinates.
  gdi::point InHost(gdi::point p) const {
    const gdi::rect r = Window().GetWindowRect();
    return {r.left + p.x, r.top + p.y};
  }
  void ClickRow(int row, int x) {
    ui::test::Advance(ui::GetDoubleClickTime() + 1);
    ui::test::Click(Window().id(), {x, row * row_height + row_height / 2});
  }
  // The edit the click on the row's value opened; null when none opened.
  ui::EditControl* OpenEdit(int row) {
    ClickRow(row, Window().GetClientRect().width() - 10);
    return dynamic_cast<ui::EditControl*>(ui::FromId(ui::test::ShownEdit(Window().id())));
  }
  int Count(const std::string& call) const { return static_cast<int>(std::count(log.begin(), log.end(), call)); }
};

TEST_F(Gridset, RowsFollowTheTableInByteOrderAndThePropertiesAreAskedInTurn) {
  Add(object.table, "b");
  fake_property& heading = Add(object.table, "B", kind::group);
  Add(heading.children, "x");
  fake_property& value_with_child = Add(object.table, "a");
  Add(value_with_child.children, "aa").hint = "the child";
  fake_property& left_out = Add(object.table, "Z", kind::group);
  Add(left_out.children, "n").applies = false;

  panel.editor().SetObject(&object);
  // First which rows there are (Z's child does not apply, so Z does not), then their controls.
  EXPECT_EQ(log, (call_log{"AppliesTo B", "AppliesTo x", "AppliesTo Z", "AppliesTo a", "AppliesTo aa",
                           "AppliesTo b",                                          //
                           "CreateControl B",                                      // a heading
                           "CreateControl x", "UpdateControl x",                   // under it
                           "CreateControl a", "UpdateControl a",                   // a value row
                           "CreateControl aa", "UpdateControl aa",                 // with a child
                           "CreateControl b", "UpdateControl b"}));

  log.clear();
  ClickRow(3, 5);  // B, x, a, aa
  EXPECT_EQ(log, call_log{"Hint aa"});

  log.clear();
  panel.editor().SetObject(nullptr);
  EXPECT_EQ(log, (call_log{"DestroyControl x", "DestroyControl a", "DestroyControl aa", "DestroyControl b"}));

  panel.editor().SetObject(&object);
  log.clear();
  panel.editor().Shutdown();
  EXPECT_EQ(log, (call_log{"DestroyControl x", "DestroyControl a", "DestroyControl aa", "DestroyControl b"}));
}

TEST_F(Gridset, TypedTextReachesThePropertyAndRefreshShowsTheModelAgain) {
  fake_property& a = Add(object.table, "a");
  fake_property& b = Add(object.table, "b");
  panel.editor().SetObject(&object);

  ui::EditControl* edit = OpenEdit(1);
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->GetText(), "5");
  ui::test::TypeKeys(edit->id(), "7");
  ui::test::PressKey(edit->id(), ui::VK_RETURN);
  ui::test::Flush();
  EXPECT_EQ(b.value, 7);
  EXPECT_EQ(Count("Set 7 b"), 1);

  // Pending input goes; the states follow the model.
  edit = OpenEdit(0);
  ASSERT_NE(edit, nullptr);
  ui::test::TypeKeys(edit->id(), "3");
  a.value = 9;
  a.state = PropertyControl::read_only;
  log.clear();
  panel.editor().Refresh();
  EXPECT_EQ(log, (call_log{"UpdateControl a", "UpdateControl b", "Hint a"})) << "the hint of the row edited last";
  EXPECT_FALSE(edit->IsWindowVisible());
  EXPECT_EQ(a.value, 9);
  EXPECT_EQ(OpenEdit(0), nullptr) << "read-only now";
  edit = OpenEdit(1);
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->GetText(), "7");
}

// The model asks for a rebuild from inside the setter that a commit runs. The committing
// control must outlive its handler: a rebuild then and there would free it under itself.
TEST_F(Gridset, ARebuildAskedForInsideACommitRunsOnceAfterTheHandler) {
  fake_property& a = Add(object.table, "a");
  Add(object.table, "b");
  int destroyed_inside = -1;
  a.on_set = [&] {
    panel.editor().Rebuild();
    panel.editor().Rebuild();
    destroyed_inside = Count("DestroyControl a");
  };
  panel.editor().SetObject(&object);
  ui::EditControl* edit = OpenEdit(0);
  ASSERT_NE(edit, nullptr);
  ui::test::TypeKeys(edit->id(), "8");
  ui::test::PressKey(edit->id(), ui::VK_RETURN);
  ui::test::Flush();
  EXPECT_EQ(destroyed_inside, 0) << "nothing destroyed while the commit runs";
  EXPECT_EQ(a.value, 8);
  EXPECT_EQ(Count("DestroyControl a"), 1);
  EXPECT_EQ(Count("DestroyControl b"), 1);
  EXPECT_EQ(Count("CreateControl a"), 2) << "two requests, one rebuild";
  ASSERT_NE(edit = OpenEdit(0), nullptr) << "the new control works";
  EXPECT_EQ(edit->GetText(), "8");
}

// A text row, a row without a control (selected, with its hint), a check row and a drop-down row.
TEST_F(Gridset, ASmallTableHasItsColumnsGridControlsAndHintLine) {
  panel.SetBounds({0, 0, 120, 120});
  Add(object.table, "a");
  Add(object.table, "b", kind::none).hint = "plain";
  Add(object.table, "c", kind::check).value = 1;
  Add(object.table, "d", kind::choice).value = 1;
  panel.editor().SetObject(&object);
  ClickRow(1, 5);
  ui::test::Flush();
  const gdi::surface picture = ui::test::Snapshot(Window().id());
  ASSERT_EQ(picture.width(), 120) << "no scroll bar";
  ASSERT_EQ(picture.height(), 108);
  const gdi::colorref window = ui::GetSysColor(ui::COLOR_WINDOW), face = ui::GetSysColor(ui::COLOR_BTNFACE);
  const gdi::colorref shadow = ui::GetSysColor(ui::COLOR_BTNSHADOW);
  struct probe {
    const char* what;
    gdi::point at;
    gdi::colorref colour;
  };
  const probe probes[] = {
      {"name column", {55, 8}, window},
      {"grid under row 0", {30, 15}, face},
      {"grid under row 1", {30, 31}, face},
      {"split", {60, 8}, face},
      {"split in row 1", {60, 24}, face},
      {"text control", {115, 8}, face},
      {"row without a control", {115, 24}, window},
      {"selected name", {55, 24}, ui::GetSysColor(ui::COLOR_HIGHLIGHT)},
      {"check box frame", {63, 34}, shadow},
      {"check box inside", {64, 35}, window},
      {"check control", {100, 40}, face},
      {"drop-down button's light edge", {105, 48}, ui::GetSysColor(ui::COLOR_BTNHIGHLIGHT)},
      {"drop-down button's arrow", {112, 54}, gdi::RGB(0, 0, 0)},
      {"drop-down button's dark edge", {119, 62}, shadow},
      {"below the rows", {60, 70}, window},
      {"hint line's edge", {60, 78}, shadow},
      {"hint line", {110, 100}, face},
  };
  for (const probe& p : probes) EXPECT_EQ(colour_at(picture, p.at.x, p.at.y), p.colour) << p.what;
  EXPECT_EQ(darkest(picture, {64, 35, 73, 44}), ui::GetSysColor(ui::COLOR_WINDOWTEXT)) << "the tick";
  EXPECT_EQ(darkest(picture, {61, 48, 105, 63}), gdi::RGB(0, 0, 0)) << "the choice's name";
  EXPECT_EQ(darkest(picture, {0, 79, 60, 108}), ui::GetSysColor(ui::COLOR_BTNTEXT)) << "the hint";

  log.clear();
  ClickRow(2, 66);  // the box
  ClickRow(3, 70);  // the choice's name: the next one
  EXPECT_EQ(log, (call_log{"Hint c", "Toggle c", "Hint d", "Select 2 d"})) << "each press selects its row first";
}

// The split sits at half the width while the names fit there; a longer name moves it right, up to
// two thirds of the width, so that the values keep a third.
TEST_F(Gridset, TheSplitMakesRoomForTheWidestNameButLeavesTheValuesAThird) {
  panel.SetBounds({0, 0, 120, 120});
  const gdi::colorref face = ui::GetSysColor(ui::COLOR_BTNFACE);
  const auto split_at = [&](const std::string& name) {
    object.table.clear();
    Add(object.table, "a");
    Add(object.table, name);
    panel.editor().SetObject(&object);
    ui::test::Flush();
    const gdi::surface picture = ui::test::Snapshot(Window().id());
    for (int x = 1; x < picture.width(); ++x)
      if (colour_at(picture, x, 2) == face) return x;
    return -1;
  };
  EXPECT_EQ(split_at("b"), 60) << "short names";
  const int split = split_at("Original mask");
  EXPECT_GT(split, 60) << "a name wider than half the row";
  EXPECT_LT(split, 80);
  EXPECT_EQ(split_at("Original mask in all frames, and more"), 80) << "a name past two thirds";
  panel.editor().SetObject(nullptr);
}

TEST_F(Gridset, ThePanelPlacesTheEditorBelowItsCaptionOnEveryResize) {
  EXPECT_EQ(Window().GetWindowRect(), (gdi::rect{0, 12, 120, 100}));
  panel.SetBounds({10, 20, 150, 120});
  EXPECT_EQ(Window().GetWindowRect(), (gdi::rect{10, 32, 150, 120}));
  panel.SetBounds({0, 0, 180, 90});
  EXPECT_EQ(Window().GetWindowRect(), (gdi::rect{0, 12, 180, 90}));
}

TEST_F(Gridset, AScrollBarAppearsWhenTheRowsDoNotFit) {
  for (const char* name : {"a", "b"}) Add(object.table, name);
  panel.editor().SetObject(&object);
  EXPECT_EQ(Window().GetClientRect().width(), 120);
  for (const char* name : {"c", "d", "e", "f"}) Add(object.table, name);
  panel.editor().SetObject(&object);  // 6 rows, 58 pixels above the hint line
  EXPECT_LT(Window().GetClientRect().width(), 120);
  ui::SCROLLINFO info;
  info.fMask = ui::SIF_ALL;
  ASSERT_TRUE(ui::GetScrollInfo(Window(), ui::SB_VERT, &info));
  EXPECT_EQ(info.nMax, 6 * row_height - 1);
  EXPECT_EQ(info.nPage, 58u);
  Window().SendMessage(ui::WM_VSCROLL, ui::scroll_wparam(ui::SB_LINEDOWN, 0), 0);
  ASSERT_TRUE(ui::GetScrollInfo(Window(), ui::SB_VERT, &info));
  EXPECT_EQ(info.nPos, row_height);
  log.clear();
  ClickRow(0, 5);  // now the second row
  EXPECT_EQ(log, call_log{"Hint b"});
  Window().SendMessage(ui::WM_VSCROLL, ui::scroll_wparam(ui::SB_BOTTOM, 0), 0);
  ASSERT_TRUE(ui::GetScrollInfo(Window(), ui::SB_VERT, &info));
  EXPECT_EQ(info.nPos, 6 * row_height - 58);
}

TEST(GridsetLibrary, ExportsExactlyItsTwoEntries) {
  std::vector<std::string> names = platform_testing::exported_names(TW_GRIDSET_LIBRARY);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"CreatePropertyEditor", "FreePropertyEditor"}));
}

}  // namespace
