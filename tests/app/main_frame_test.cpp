// The main frame's bars, panels, splitters and grips, on the running application.
#include <gtest/gtest.h>

#include <optional>

#include "app/command_ids.h"
#include "app/gridset_panel.h"
#include "app/main_frame.h"
#include "app/panel.h"
#include "app/panel_bar.h"
#include "app/profile.h"
#include "app/tools_panel.h"
#include "model/composition_document.h"
#include "model/tw_segment.h"
#include "platform/ui/cursor.h"
#include "platform/ui/input.h"
#include "platform/ui/sys_color.h"
#include "tests/platform/ui/harness/test.h"
#include "tests/app/app_runner.h"
#include "widgets/colors.h"

namespace {

using app_testing::registry_folder;
using app_testing::resize_client;
using app_testing::tool_button;

struct frame_fixture : app_testing::footage_fixture {
  // The application running with its frame's client area `width` × `height`; unless a test
  // stored another, its right bar as a user left it at 200 pixels, the width the rectangles
  // below are counted from.
  // With `plate`, a one-frame sequence of that size is loaded first.
  void with_frame(const std::function<void(MainFrame&, CompositionDocument&)>& work, int width = 1024,
                  int height = 768, std::optional<FrameSize> plate = std::nullopt) {
    const Profile profile("Ombrecht", "Tarnwick");
    if (profile.GetInt("Layout", "RightBarSize", 0) == 0) profile.WriteInt("Layout", "RightBarSize", 200);
    Tarnwick app(cache);
    app_testing::run_app(app, {}, [&](Tarnwick& running) {
      if (plate) {
        load_plates(running, 1, static_cast<std::uint32_t>(plate->width), static_cast<std::uint32_t>(plate->height));
      }
      MainFrame& frame = *running.GetMainFrame();
      resize_client(frame, width, height);
      work(frame, *running.document());
    });
  }
};

struct bar_state {
  int right, bottom;
  bool right_visible, bottom_visible;
  friend bool operator==(const bar_state&, const bar_state&) = default;
  friend std::ostream& operator<<(std::ostream& out, const bar_state& s) {
    return out << s.right << (s.right_visible ? "" : " hidden") << ", " << s.bottom << (s.bottom_visible ? "" : " hidden");
  }
};

bar_state state_of(const MainFrame& frame) {
  return {frame.GetRightBarSize(), frame.GetBottomBarSize(), frame.IsRightBarVisible(), frame.IsBottomBarVisible()};
}

void set(MainFrame& frame, const bar_state& s) { frame.SetBarSizes(s.right, s.bottom, s.right_visible, s.bottom_visible); }

using FrameLayout = frame_fixture;

TEST_F(FrameLayout, BarsSplittersGripsAndTheViewTakeTheirRectanglesWithAndWithoutTheStatusBar) {
  with_frame([](MainFrame& frame, CompositionDocument&) {
    const auto children = [&] {
      const std::vector<MyFC::Control*>& c = frame.GetChildren();
      std::vector<gdi::rect> rects{frame.view().GetWindowRect()};
      for (MyFC::Control* child : c) rects.push_back(child->GetBounds());
      return rects;
    };
    // view, right of the 29-pixel tools panel; tool, right and bottom bars; right and bottom splitters; corner, right, bottom grip
    EXPECT_EQ(children(), (std::vector<gdi::rect>{{29, 0, 819, 547}, {0, 0, 29, 547}, {824, 0, 1024, 547},
                                                  {0, 552, 1024, 752}, {819, 0, 824, 547}, {0, 547, 1024, 552},
                                                  {809, 537, 824, 552}, {819, 263, 824, 284},
                                                  {399, 547, 420, 552}}));
    EXPECT_EQ(frame.status_bar().GetWindowRect(), (gdi::rect{0, 752, 1024, 768}));
    EXPECT_EQ(frame.bottom_bar().panels()[0]->GetBounds(), (gdi::rect{0, 0, 1024, 200}));
    ASSERT_EQ(ui::DispatchCommand(frame, ui::ID_VIEW_STATUS_BAR, ui::CommandSource::menu),
              ui::CommandOutcome::run_by_frame);
    EXPECT_EQ(children(), (std::vector<gdi::rect>{{29, 0, 819, 563}, {0, 0, 29, 563}, {824, 0, 1024, 563},
                                                  {0, 568, 1024, 768}, {819, 0, 824, 563}, {0, 563, 1024, 568},
                                                  {809, 553, 824, 568}, {819, 271, 824, 292},
                                                  {399, 563, 420, 568}}));
    // Both bars folded: the splitters stay at the window's edges.
    frame.SetBarSizes(200, 200, false, false);
    EXPECT_EQ(frame.view().GetWindowRect(), (gdi::rect{29, 0, 1019, 763}));
    EXPECT_EQ(frame.GetChildren()[5]->GetBounds(), (gdi::rect{1009, 753, 1024, 768}));
  });
  EXPECT_EQ(Profile("Ombrecht", "Tarnwick").GetInt("Layout", "StatusBar", 9), 0u);
}

TEST_F(FrameLayout, BarSizesAreKeptInsideTheWindowSnappedToTheFrameAndAtLeastTheMinima) {
  with_frame([](MainFrame& frame, CompositionDocument&) {
    // 995 × 752 for the bars beside the tools panel; the view shows the whole 640 × 480 frame
    // at 340 and 257.
    const struct {
      bar_state asked, got;
    } cases[] = {
        {{5000, 200, true, true}, {975, 200, true, true}},
        {{5000, 200, false, true}, {5000, 200, false, true}},  // a hidden bar is not limited
        {{200, 5000, true, true}, {214, 732, true, true}},
        {{322, 200, true, true}, {340, 200, true, true}},
        {{359, 200, true, true}, {340, 200, true, true}},
        {{320, 200, true, true}, {320, 200, true, true}},
        {{200, 240, true, false}, {214, 257, true, false}},  // the snap holds whatever the visibility
        {{200, 277, true, true}, {214, 277, true, true}},
        // The panels' content and captions: the display mode panel is the widest, its three
        // 18-pixel mode buttons and 160.
        {{3, 3, true, true}, {214, 112, true, true}},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::PrintToString(c.asked));
      set(frame, c.asked);
      EXPECT_EQ(state_of(frame), c.got);
    }
  }, 1024, 768, FrameSize{640, 480});
}

TEST_F(FrameLayout, StoredBarValuesApplyBeforeThePanelsAndAreWrittenBackAtTheEnd) {
  registry_folder::write(win32::current_user(),
                         "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Ombrecht\\Tarnwick\\Layout]\n"
                         "\"RightBarSize\"=dword:00000005\n\"BottomBarSize\"=dword:00000032\n"
                         "\"RightBarVisible\"=dword:00000000\n\n");
  with_frame([](MainFrame& frame, CompositionDocument&) {
    EXPECT_EQ(state_of(frame), (bar_state{10, 50, false, true}));
    frame.ToggleBottomBar();
    frame.ToggleBottomBar();
    EXPECT_EQ(state_of(frame), (bar_state{214, 112, false, true}));
  });
  const Profile profile("Ombrecht", "Tarnwick");
  EXPECT_EQ(profile.GetInt("Layout", "RightBarSize", 0), 214u);
  EXPECT_EQ(profile.GetInt("Layout", "BottomBarSize", 0), 112u);
  EXPECT_EQ(profile.GetInt("Layout", "RightBarVisible", 9), 0u);
  EXPECT_EQ(profile.GetInt("Layout", "BottomBarVisible", 9), 1u);
}

TEST_F(FrameLayout, AResizeHidesABarThatNoLongerFitsAndBringsBackOnlyThatOne) {
  with_frame([](MainFrame& frame, CompositionDocument&) {
    frame.SetBarSizes(700, 200, true, true);
    const struct {
      int width;
      bool visible, auto_hidden;
    } steps[] = {{600, false, true}, {748, false, true}, {749, true, false}, {729, false, true}, {1024, true, false}};
    for (const auto& s : steps) {
      SCOPED_TRACE(s.width);
      resize_client(frame, s.width, 768);
      EXPECT_EQ(frame.IsRightBarVisible(), s.visible);
      EXPECT_EQ(frame.IsRightBarAutoHidden(), s.auto_hidden);
      EXPECT_EQ(frame.GetRightBarSize(), 700);
    }
    // Hidden by the user, it stays hidden.
    ASSERT_EQ(ui::DispatchCommand(frame, ID_VIEW_RIGHT_BAR, ui::CommandSource::menu), ui::CommandOutcome::run_by_frame);
    EXPECT_EQ(ui::QueryCommand(frame, ID_VIEW_RIGHT_BAR).check, 0);
    EXPECT_EQ(ui::QueryCommand(frame, ID_VIEW_TRACKLINE).check, 1);
    resize_client(frame, 600, 768);
    resize_client(frame, 1024, 768);
    EXPECT_FALSE(frame.IsRightBarVisible());
    // The bottom bar follows the height the same way.
    resize_client(frame, 1024, 200);
    EXPECT_FALSE(frame.IsBottomBarVisible());
    EXPECT_TRUE(frame.IsBottomBarAutoHidden());
    resize_client(frame, 1024, 236);
    EXPECT_TRUE(frame.IsBottomBarVisible());
  });
}

void drag(MainFrame& frame, gdi::point from, gdi::point to) {
  ui::test::MouseDown(frame.id(), from);
  ui::test::MouseMove(frame.id(), to, ui::MK_LBUTTON);
  ui::test::MouseUp(frame.id(), to);
  ui::test::Flush();
}

using SplittersAndGrips = frame_fixture;

TEST_F(SplittersAndGrips, DraggingTheBottomSplitterResizesAndFoldsWithinTheBarsLimits) {
  with_frame([](MainFrame& frame, CompositionDocument&) {
    // The first change of the bar state brings the right bar up to its minimum.
    drag(frame, {100, 549}, {100, 699});  // to 50: the trackline panel's 100 and its caption
    EXPECT_EQ(state_of(frame), (bar_state{214, 112, true, true}));
    drag(frame, {100, 637}, {100, 740});  // to 9: folded, with the size the drag began with
    EXPECT_EQ(state_of(frame), (bar_state{214, 112, true, false}));
    drag(frame, {100, 765 - 16}, {100, 500});  // from the folded edge, unfolded on the way
    EXPECT_EQ(state_of(frame), (bar_state{214, 249, true, true}));
  });
}

TEST_F(SplittersAndGrips, AGripClicksUnlessThePressMovesMoreThanTwoPixels) {
  with_frame([](MainFrame& frame, CompositionDocument&) {
    drag(frame, {821, 270}, {823, 270});  // the first change: at least the minimum, 214
    EXPECT_EQ(state_of(frame), (bar_state{214, 200, false, true}));
    drag(frame, {1021, 270}, {1021, 270});
    EXPECT_EQ(state_of(frame), (bar_state{214, 200, true, true}));  // the same width again
    drag(frame, {807, 270}, {809, 270});
    // A 3-pixel drag from the folded bar leaves it folded, and its width is lost: the right
    // bar's least, the display mode panel's width.
    drag(frame, {1021, 270}, {1018, 270});
    EXPECT_EQ(state_of(frame), (bar_state{214, 200, false, true}));
    drag(frame, {509, 549}, {509, 549});  // the bottom grip
    EXPECT_EQ(state_of(frame), (bar_state{214, 200, false, false}));
    drag(frame, {1015, 749}, {1015, 749});  // the corner grip shows both
    EXPECT_EQ(state_of(frame), (bar_state{214, 200, true, true}));
    frame.ToggleBottomBar();
    drag(frame, {801, 749}, {801, 749});  // one bar shown: the corner grip hides both
    EXPECT_EQ(state_of(frame), (bar_state{214, 200, false, false}));
  });
}

TEST_F(SplittersAndGrips, ARightSplitterTooShortForItsGripStillResizes) {
  with_frame([](MainFrame& frame, CompositionDocument&) {
    frame.SetBarSizes(200, 112, true, true);
    resize_client(frame, 1024, 200);  // the bottom bar folds: the splitter runs 179 high
    resize_client(frame, 1024, 190);
    frame.SetBarSizes(200, 112, true, true);
    EXPECT_EQ(frame.GetChildren()[6]->GetBounds().height(), 21);
    frame.SetBarSizes(200, 130, true, true);  // 174 − 130 − 5 = 39 pixels of splitter
    EXPECT_TRUE(frame.GetChildren()[6]->GetBounds().empty());
    drag(frame, {807, 20}, {707, 20});  // the bar is at its minimum, 214
    EXPECT_EQ(frame.GetRightBarSize(), 314);
  });
}

TEST_F(SplittersAndGrips, ADragClearsTheAutoHiddenMarkSoTheBarNoLongerComesBack) {
  with_frame([](MainFrame& frame, CompositionDocument&) {
    frame.SetBarSizes(700, 200, true, true);
    resize_client(frame, 600, 768);
    ASSERT_TRUE(frame.IsRightBarAutoHidden());
    drag(frame, {597, 100}, {598, 100});  // the folded bar's splitter, moved within the fold
    EXPECT_FALSE(frame.IsRightBarAutoHidden());
    resize_client(frame, 1024, 768);
    EXPECT_FALSE(frame.IsRightBarVisible());
  });
}

TEST_F(SplittersAndGrips, CursorsShowWhatAPressDoesAndTheBusyFlagGivesTheHourglassArrowOverTheBars) {
  with_frame([](MainFrame& frame, CompositionDocument&) {
    const auto cursor_at = [&](gdi::point p) {
      ui::test::MouseMove(frame.id(), p);
      ui::test::Flush();
      return ui::GetCursor();
    };
    EXPECT_EQ(cursor_at({821, 100}), ui::Cursor::size_we);
    EXPECT_EQ(cursor_at({100, 549}), ui::Cursor::size_ns);
    EXPECT_EQ(cursor_at({821, 549}), ui::Cursor::size_nwse);
    EXPECT_EQ(cursor_at({900, 5}), ui::Cursor::arrow);
    frame.SetBusyCursor(true);
    EXPECT_EQ(cursor_at({900, 5}), ui::Cursor::app_starting);
    EXPECT_EQ(cursor_at({500, 600}), ui::Cursor::app_starting);
    EXPECT_EQ(cursor_at({821, 100}), ui::Cursor::size_we);
    frame.SetBusyCursor(false);
    EXPECT_EQ(cursor_at({500, 600}), ui::Cursor::arrow);
  });
}

struct sized_panel final : Panel {
  sized_panel(int side, gdi::size content, bool visible = true) : Panel(nullptr), size(content) {
    SetDockSide(side);
    SetVisible(visible);
  }
  gdi::size size;
  [[nodiscard]] gdi::size GetDefaultSize() const override { return size; }
};

struct sized_bar final : PanelBar {
  sized_bar() : PanelBar(nullptr) {}
  gdi::rect bounds;
  [[nodiscard]] gdi::rect GetBounds() const override { return bounds; }
};

TEST(PanelBars, PanelsDockInTheirOrderAndTheMinimumShowsEveryVisibleOneWhole) {
  const struct {
    const char* what;
    gdi::size bar;
    std::vector<sized_panel*> panels;
    std::vector<gdi::rect> placed;
    gdi::size minimum;
  } cases[] = {
      {"the right bar's stack", {200, 300},
       {new sized_panel(Panel::top, {150, 40}), new sized_panel(Panel::top, {180, 60}), new sized_panel(Panel::fill, {100, 100})},
       {{0, 0, 200, 52}, {0, 52, 200, 124}, {0, 124, 200, 300}}, {180, 236}},
      {"too short: the filling panel goes first, then the last top panel is cut", {200, 100},
       {new sized_panel(Panel::top, {150, 40}), new sized_panel(Panel::top, {180, 60}), new sized_panel(Panel::fill, {100, 100})},
       {{0, 0, 200, 52}, {0, 52, 200, 100}, {0, 100, 200, 100}}, {180, 236}},
      {"after the filling panel nothing is left", {200, 100},
       {new sized_panel(Panel::fill, {100, 100}), new sized_panel(Panel::top, {10, 10})},
       {{0, 0, 200, 100}, {0, 0, 0, 0}}, {100, 134}},
      {"sides", {300, 100},
       {new sized_panel(Panel::left, {50, 20}), new sized_panel(Panel::right, {60, 30}),
        new sized_panel(Panel::bottom, {70, 8}), new sized_panel(Panel::fill, {40, 40})},
       {{0, 0, 50, 100}, {240, 0, 300, 100}, {50, 80, 240, 100}, {50, 0, 240, 80}}, {150, 72}},
      {"a hidden panel is skipped", {200, 100},
       {new sized_panel(Panel::top, {500, 40}, false), new sized_panel(Panel::fill, {100, 100})},
       {{0, 0, 0, 0}, {0, 0, 200, 100}}, {100, 112}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    sized_bar bar;
    bar.bounds = {0, 0, c.bar.cx, c.bar.cy};
    for (sized_panel* panel : c.panels) bar.AddPanel(panel);
    bar.AddPanel(c.panels[0]);  // once only
    EXPECT_EQ(bar.panels().size(), c.panels.size());
    std::vector<gdi::rect> placed;
    for (sized_panel* panel : c.panels) placed.push_back(panel->GetBounds());
    EXPECT_EQ(placed, c.placed);
    EXPECT_EQ(bar.GetMinSize(), c.minimum);
    for (sized_panel* panel : c.panels) delete panel;
  }
}

TEST(PanelBars, ChangingADockSideLaysTheBarOutAgain) {
  sized_bar bar;
  bar.bounds = {0, 0, 200, 100};
  sized_panel first(Panel::fill, {10, 10}), second(Panel::fill, {10, 10});
  bar.AddPanel(&first);
  bar.AddPanel(&second);
  EXPECT_TRUE(second.GetBounds().empty());
  first.SetDockSide(Panel::left);
  EXPECT_EQ(second.GetBounds(), (gdi::rect{10, 0, 200, 100}));
  bar.RemoveChild(&first);
  bar.RemoveChild(&second);
}

TEST_F(SplittersAndGrips, AQtDragOfTheRightSplitterAndAQtClickOnTheBottomGripReachTheFrame) {
  with_frame([](MainFrame& frame, CompositionDocument&) {
    ui::test::QtDrag(frame.id(), {821, 100}, {741, 100});
    ui::test::Flush();
    EXPECT_EQ(state_of(frame), (bar_state{280, 200, true, true}));
    ui::test::QtClick(frame.id(), {369, 549});  // the view is 739 wide
    ui::test::Flush();
    EXPECT_EQ(state_of(frame), (bar_state{280, 200, true, false}));
  });
}

using PropertyPanel = frame_fixture;

// Below the time controls, which take 59 pixels at the top of the right bar.
TEST_F(PropertyPanel, TheEditorLiesBelowTheCaptionAndFollowsTheRightBar) {
  with_frame([](MainFrame& frame, CompositionDocument& document) {
    GridsetPanel& panel = frame.property_panel();
    ASSERT_NE(panel.editor_window(), nullptr);
    EXPECT_EQ(panel.GetTitle(), "Property Editor");
    document.EditProperties(&document.CompositionInterface());
    EXPECT_EQ(panel.GetTitle(), "Composition Properties");
    // Below the After Effects panel (42 and its caption), the display mode panel (74 and its
    // caption), the time controls (47 and theirs) and its own caption.
    EXPECT_EQ(panel.editor_window()->GetWindowRect(), (gdi::rect{824, 211, 1024, 547}));
    frame.SetBarSizes(300, 200, true, true);
    ui::test::Flush();
    EXPECT_EQ(panel.editor_window()->GetWindowRect(), (gdi::rect{724, 211, 1024, 547}));
    resize_client(frame, 900, 600);  // moved, not resized
    EXPECT_EQ(panel.editor_window()->GetWindowRect(), (gdi::rect{600, 211, 900, 379}));
    frame.ToggleRightBar();
    EXPECT_FALSE(panel.editor_window()->IsWindowVisible());
    frame.ToggleRightBar();
    EXPECT_TRUE(panel.editor_window()->IsWindowVisible());
    document.EditProperties(nullptr);
    EXPECT_EQ(panel.GetTitle(), "Property Editor");
  });
}

using FrameSnapshot = frame_fixture;

TEST_F(FrameSnapshot, At1024By768TheBarsSplittersAndCaptionsPaintInTheirColours) {
  with_frame([](MainFrame& frame, CompositionDocument&) {
    frame.Invalidate();
    ui::test::Flush();
    const gdi::surface shown = ui::test::Snapshot(frame.id());
    ASSERT_EQ(shown.width(), 1024);
    ASSERT_EQ(shown.height(), 768);
    const auto rgb = [&](int x, int y) {
      const gdi::surface_pixel p = shown.pixel(x, y);
      return gdi::RGB(p.r, p.g, p.b);
    };
    const gdi::colorref face = ui::GetSysColor(ui::COLOR_BTNFACE), shadow = ui::GetSysColor(ui::COLOR_BTNSHADOW);
    const gdi::colorref splitter = MyFC::BlendSysColors(ui::COLOR_BTNFACE, ui::COLOR_BTNSHADOW);
    const gdi::colorref caption = MyFC::BlendColors(shadow, MyFC::BlendColors(shadow, gdi::RGB(0, 0, 0)));
    EXPECT_EQ(rgb(819, 100), face);       // the right splitter's edge toward the view
    EXPECT_EQ(rgb(822, 100), splitter);
    EXPECT_EQ(rgb(100, 547), face);       // the bottom splitter's
    EXPECT_EQ(rgb(100, 550), splitter);
    EXPECT_EQ(rgb(1000, 5), caption);     // the property editor's caption, right of its title
    EXPECT_EQ(rgb(1000, 553), caption);   // the trackline panel's caption, right of its title
    EXPECT_EQ(rgb(500, 700), face);
    EXPECT_NE(rgb(821, 273), splitter);   // the right grip's glyph
    EXPECT_NE(rgb(409, 549), splitter);   // the bottom grip's
  });
}

using ToolButtons = frame_fixture;

std::vector<unsigned> commands_of(const MyFC::ToolBar& bar) {
  std::vector<unsigned> ids;
  for (const auto& button : bar.GetButtons()) ids.push_back(button->GetCommand());
  return ids;
}

TEST_F(ToolButtons, TheToolsPanelFillsTheToolBarWithItsColumnCentredBelowTheCaption) {
  with_frame([](MainFrame& frame, CompositionDocument&) {
    ToolsPanel& panel = frame.tools_panel();
    EXPECT_EQ(frame.tool_bar().panels(), (std::vector<Panel*>{&panel}));
    EXPECT_EQ(panel.GetTitle(), "Tools");
    // Nine 21-pixel buttons and two 6-pixel separators; 4 pixels around them.
    EXPECT_EQ(panel.tool_bar().GetPreferredSize(), (gdi::size{21, 201}));
    EXPECT_EQ(panel.GetDefaultSize(), (gdi::size{29, 209}));
    EXPECT_EQ(panel.GetBounds(), (gdi::rect{0, 0, 29, 547}));
    EXPECT_EQ(panel.tool_bar().GetBounds(), (gdi::rect{4, 16, 25, 217}));
    EXPECT_EQ(commands_of(panel.tool_bar()),
              (std::vector<unsigned>{ID_TOOL_HAND, ID_TOOL_ZOOM, ID_TOOL_ARROW, ID_TOOL_BRUSH, ID_TOOL_FILL,
                                     ID_IMPORT_MASK, ID_EXPORT_MASK, ID_EDIT_UNDO, ID_EDIT_REDO}));
    EXPECT_EQ(panel.tool_bar().GetButtons()[3]->GetBounds(), (gdi::rect{0, 69, 21, 90}));  // after the gap
  });
}

// The buttons' states come from the commands' update handlers at idle time; a Qt click on a tool
// button chooses the tool, and the radio marks follow.
TEST_F(ToolButtons, ClicksChooseTheToolAndTheMarksFollowIt) {
  Tarnwick app(cache);
  app_testing::run_app(app, {}, [&](Tarnwick& running) {
    MainFrame& frame = *running.GetMainFrame();
    resize_client(frame, 1024, 768);
    const MyFC::ToolBar& bar = frame.tools_panel().tool_bar();
    const auto button = [&](unsigned id) -> MyFC::ToolButton& { return tool_button(bar, id); };
    const auto click = [&](unsigned id) {
      const gdi::rect r = button(id).GetBounds();
      const gdi::point origin = bar.GetOrigin();
      ui::test::QtClick(frame.id(), {origin.x + r.left + 10, origin.y + r.top + 10});
      ui::test::Flush();
      frame.SendMessage(ui::WM_IDLEUPDATECMDUI);
    };
    frame.SendMessage(ui::WM_IDLEUPDATECMDUI);
    EXPECT_FALSE(button(ID_TOOL_HAND).IsEnabled());  // no composition yet
    EXPECT_EQ(button(ID_IMPORT_MASK).GetToolTipText(), "Import Mask");
    EXPECT_EQ(button(ID_EXPORT_MASK).GetToolTipText(), "Export Mask");

    load_plates(running, 1, 64, 48);
    frame.SendMessage(ui::WM_IDLEUPDATECMDUI);
    EXPECT_TRUE(button(ID_TOOL_HAND).IsEnabled());
    EXPECT_FALSE(button(ID_TOOL_ARROW).IsEnabled());  // nothing handles the arrow
    click(ID_TOOL_ZOOM);
    EXPECT_TRUE(button(ID_TOOL_ZOOM).IsChecked());
    EXPECT_FALSE(button(ID_TOOL_HAND).IsChecked());
    EXPECT_EQ(button(ID_TOOL_ZOOM).GetToolTipText(), "Zoom (Z)");
    click(ID_TOOL_HAND);
    EXPECT_TRUE(button(ID_TOOL_HAND).IsChecked());
    EXPECT_FALSE(button(ID_TOOL_ZOOM).IsChecked());
    click(ID_TOOL_ARROW);
    EXPECT_TRUE(button(ID_TOOL_HAND).IsChecked());

    EXPECT_FALSE(button(ID_TOOL_FILL).IsEnabled());  // the mask tools only while a mask is edited
    ui::DispatchCommand(frame, ID_NEW_SEGMENT, ui::CommandSource::menu);
    CompositionDocument& document = *running.document();
    document.SegmentAt(document.ActiveSegment()).Interface().BeginMaskEditing();
    frame.SendMessage(ui::WM_IDLEUPDATECMDUI);
    EXPECT_TRUE(button(ID_TOOL_BRUSH).IsChecked());
    click(ID_TOOL_FILL);
    EXPECT_TRUE(button(ID_TOOL_FILL).IsChecked());
    EXPECT_FALSE(button(ID_TOOL_BRUSH).IsChecked());
    EXPECT_EQ(button(ID_TOOL_FILL).GetToolTipText(), "Paint Bucket (G)");
  });
}

}  // namespace
