#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollBar>

#include "platform/ui/application.h"
#include "platform/ui/scroll_bar.h"
#include "tests/platform/ui/harness/test.h"
#include "platform/ui/view.h"
#include "tests/platform/ui/recording_window.h"

namespace {

using ui_testing::received;
using ui_testing::recording_window;

ui::SCROLLINFO record(int min, int max, unsigned page, int pos = 0) {
  return {sizeof(ui::SCROLLINFO), ui::SIF_RANGE | ui::SIF_PAGE | ui::SIF_POS, min, max, page, pos, 0};
}

QScrollBar* shown_bar(const char* title, Qt::Orientation orientation) {
  for (QWidget* top : QApplication::topLevelWidgets())
    if (top->windowTitle() == title && top->isVisible())
      for (QScrollBar* bar : top->findChildren<QScrollBar*>())
        if (bar->orientation() == orientation && bar->isVisible()) return bar;
  return nullptr;
}

TEST(WindowScrollBars, ABarAppearingShrinksTheClientAndSendsSizeInsideSetScrollInfo) {
  recording_window w;
  ASSERT_TRUE(w.Create(nullptr, {0, 0, 200, 100}, {}, "bars"));
  w.logged = {ui::WM_SIZE};
  ui::SetScrollInfo(w, ui::SB_VERT, record(0, 299, 100));
  ASSERT_EQ(w.log.size(), 1u);  // before SetScrollInfo returned
  EXPECT_EQ(w.log[0].lParam, ui::MAKELPARAM(183, 100));
  EXPECT_EQ(w.GetClientRect(), (gdi::rect{0, 0, 183, 100}));
  EXPECT_EQ(w.GetWindowRect(), (gdi::rect{0, 0, 200, 100}));
  ui::SetScrollInfo(w, ui::SB_HORZ, record(0, 999, 183));
  EXPECT_EQ(w.GetClientRect(), (gdi::rect{0, 0, 183, 83}));
  ui::SetScrollInfo(w, ui::SB_VERT, record(0, 99, 100));  // fits: the bar goes
  EXPECT_EQ(w.GetClientRect(), (gdi::rect{0, 0, 200, 83}));
  EXPECT_EQ(w.log.back().lParam, ui::MAKELPARAM(200, 83));
  ui::SetScrollBarThickness(w, 12);
  EXPECT_EQ(w.GetClientRect(), (gdi::rect{0, 0, 200, 88}));
}

TEST(WindowScrollBars, ShownExactlyWhenThePageIsSmallerThanTheRange) {
  struct {
    int min, max;
    unsigned page;
    bool shown;
  } const cases[] = {
      {0, 0, 0, false},    {0, 10, 0, true},    {0, 10, 10, true},  {0, 10, 11, false},
      {5, 5, 0, false},    {10, 5, 0, false},   {-20, -10, 10, true}, {0, 99, 100, false},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(testing::Message() << k.min << ".." << k.max << " page " << k.page);
    recording_window w;
    ASSERT_TRUE(w.Create(nullptr, {0, 0, 100, 100}));
    ui::SetScrollInfo(w, ui::SB_HORZ, record(k.min, k.max, k.page));
    EXPECT_EQ(w.GetClientRect().height(), k.shown ? 83 : 100);
  }
}

TEST(WindowScrollBars, QtActionsGiveTheCodesAndTheBarShowsTheRecordAgain) {
  recording_window w;
  ASSERT_TRUE(w.Create(nullptr, {0, 0, 200, 100}, {}, "codes"));
  ui::SetScrollInfo(w, ui::SB_VERT, record(0, 999, 100, 50));
  QScrollBar* bar = shown_bar("codes", Qt::Vertical);
  ASSERT_NE(bar, nullptr);
  w.logged = {ui::WM_VSCROLL};
  const struct {
    QAbstractSlider::SliderAction action;
    unsigned code;
  } actions[] = {
      {QAbstractSlider::SliderSingleStepSub, ui::SB_LINEUP},   {QAbstractSlider::SliderSingleStepAdd, ui::SB_LINEDOWN},
      {QAbstractSlider::SliderPageStepSub, ui::SB_PAGEUP},     {QAbstractSlider::SliderPageStepAdd, ui::SB_PAGEDOWN},
      {QAbstractSlider::SliderToMinimum, ui::SB_TOP},          {QAbstractSlider::SliderToMaximum, ui::SB_BOTTOM},
  };
  for (const auto& a : actions) {
    SCOPED_TRACE(a.code);
    w.log.clear();
    bar->triggerAction(a.action);
    ui::test::Flush();
    ASSERT_EQ(w.log.size(), 2u);
    EXPECT_EQ(ui::scroll_code(w.log[0].wParam), a.code);
    EXPECT_EQ(ui::scroll_code(w.log[1].wParam), ui::SB_ENDSCROLL);
    EXPECT_EQ(w.log[0].lParam, 0);
    EXPECT_EQ(bar->value(), 50);  // the program did not move it
  }
}

TEST(WindowScrollBars, AThumbPositionPast65535ArrivesWhole) {
  recording_window w;
  ASSERT_TRUE(w.Create(nullptr, {0, 0, 200, 100}, {}, "far"));
  ui::SetScrollInfo(w, ui::SB_HORZ, record(0, 200000, 100));
  QScrollBar* bar = shown_bar("far", Qt::Horizontal);
  ASSERT_NE(bar, nullptr);
  w.logged = {ui::WM_HSCROLL};
  bar->setSliderDown(true);
  bar->setSliderPosition(100000);
  bar->setSliderDown(false);
  ui::test::Flush();
  ASSERT_EQ(w.log.size(), 3u);
  EXPECT_EQ(ui::scroll_code(w.log[0].wParam), ui::SB_THUMBTRACK);
  EXPECT_EQ(ui::scroll_position(w.log[0].wParam), 100000);
  EXPECT_EQ(ui::scroll_code(w.log[1].wParam), ui::SB_THUMBPOSITION);
  EXPECT_EQ(ui::scroll_position(w.log[1].wParam), 100000);
  EXPECT_EQ(ui::scroll_code(w.log[2].wParam), ui::SB_ENDSCROLL);
}

// A view taking its notifications through the scroll handlers.
class scrolled_view : public ui::View {
 public:
  struct call {
    char axis;
    unsigned code;
    int position;
    ui::Window* bar;
    friend bool operator==(const call&, const call&) = default;
  };
  std::vector<call> calls;

 protected:
  void OnHScroll(unsigned code, int position, ui::Window* bar) override { calls.push_back({'h', code, position, bar}); }
  void OnVScroll(unsigned code, int position, ui::Window* bar) override { calls.push_back({'v', code, position, bar}); }
};

TEST(ViewScrollHandlers, GetTheCodeTheWholePositionAndTheControlThatSentIt) {
  recording_window frame;
  ASSERT_TRUE(frame.Create(nullptr, {0, 0, 400, 300}, {}, "handlers"));
  scrolled_view view;
  ASSERT_TRUE(view.Create(&frame, {0, 0, 300, 200}));
  ui::SetScrollInfo(view, ui::SB_HORZ, record(0, 200000, 100));
  ui::ScrollBarControl control(ui::SBS_VERT);
  control.SetScrollInfo(record(0, 500, 50));
  ASSERT_TRUE(control.Create(view, {0, 0, 17, 100}));
  QScrollBar* own = shown_bar("handlers", Qt::Horizontal);
  QScrollBar* child = shown_bar("handlers", Qt::Vertical);
  ASSERT_NE(own, nullptr);
  ASSERT_NE(child, nullptr);
  own->setSliderDown(true);
  own->setSliderPosition(100000);
  own->setSliderDown(false);
  child->triggerAction(QAbstractSlider::SliderPageStepAdd);
  ui::test::Flush();
  const std::vector<scrolled_view::call> expected = {
      {'h', ui::SB_THUMBTRACK, 100000, nullptr}, {'h', ui::SB_THUMBPOSITION, 100000, nullptr},
      {'h', ui::SB_ENDSCROLL, 0, nullptr},       {'v', ui::SB_PAGEDOWN, 0, &control},
      {'v', ui::SB_ENDSCROLL, 0, &control},
  };
  EXPECT_EQ(view.calls, expected);
}

TEST(ScrollBarControl, ARecordSetBeforeCreationIsShownAndNotificationsReachTheParent) {
  recording_window parent;
  ASSERT_TRUE(parent.Create(nullptr, {0, 0, 300, 100}, {}, "control"));
  ui::ScrollBarControl control;
  control.SetScrollInfo(record(0, 500, 50, 120));
  ASSERT_TRUE(control.Create(parent, {0, 88, 300, 100}));
  QScrollBar* bar = shown_bar("control", Qt::Horizontal);
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->value(), 120);
  EXPECT_TRUE(bar->isEnabled());
  parent.logged = {ui::WM_HSCROLL};
  bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  ui::test::Flush();
  ASSERT_EQ(parent.log.size(), 2u);
  EXPECT_EQ(ui::scroll_code(parent.log[0].wParam), ui::SB_LINEDOWN);
  EXPECT_EQ(parent.log[0].lParam, static_cast<ui::LPARAM>(control.id()));
  // A page beyond the range disables the bar; it is never hidden.
  control.SetScrollInfo(record(0, 50, 51));
  EXPECT_FALSE(bar->isEnabled());
  EXPECT_TRUE(bar->isVisible());
  control.SetScrollInfo(record(0, 50, 50));
  EXPECT_TRUE(bar->isEnabled());
}

}  // namespace
