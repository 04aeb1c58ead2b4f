#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWidget>

#include "platform/ui/input.h"
#include "tests/platform/ui/harness/test.h"
#include "tests/platform/ui/recording_window.h"

namespace {

using ui_testing::received;
using ui_testing::recording_window;

TEST(DoubleClick, TimeDistanceAndClassStyleDecide) {
  struct {
    const char* name;
    unsigned after_ms;
    int dx, dy;
    unsigned style;
    unsigned second;
  } const cases[] = {
      {"quick", 100, 0, 0, ui::CS_DBLCLKS, ui::WM_LBUTTONDBLCLK},
      {"at the limits", 500, 2, -2, ui::CS_DBLCLKS, ui::WM_LBUTTONDBLCLK},
      {"too late", 501, 0, 0, ui::CS_DBLCLKS, ui::WM_LBUTTONDOWN},
      {"too far", 100, 3, 0, ui::CS_DBLCLKS, ui::WM_LBUTTONDOWN},
      {"class without double clicks", 100, 0, 0, 0, ui::WM_LBUTTONDOWN},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    recording_window w;
    ASSERT_TRUE(w.Create(nullptr, {0, 0, 40, 40}, {.style = k.style}));
    w.logged = {ui::WM_LBUTTONDOWN, ui::WM_LBUTTONDBLCLK};
    ui::test::Click(w.id(), {10, 10});
    ui::test::Advance(k.after_ms);
    ui::test::Click(w.id(), {10 + k.dx, 10 + k.dy});
    ASSERT_EQ(w.log.size(), 2u);
    EXPECT_EQ(w.log[1].message, k.second);
  }
}

TEST(Keys, AutorepeatIsKeyDownWithWasDownAndKeyStateFollowsTheDispatchedMessage) {
  recording_window w;
  ASSERT_TRUE(w.Create(nullptr, {0, 0, 10, 10}));
  w.SetFocus();
  w.logged = {ui::WM_KEYDOWN, ui::WM_KEYUP};
  std::vector<bool> down_while_dispatched;
  w.on_message = [&](unsigned message, ui::WPARAM, ui::LPARAM) {
    if (message == ui::WM_KEYDOWN || message == ui::WM_KEYUP) down_while_dispatched.push_back(ui::GetKeyState('A') < 0);
  };
  ui::test::KeyDown('A');
  ui::test::KeyDown('A', true);
  ui::test::KeyUp('A');
  ASSERT_EQ(w.log.size(), 3u);
  EXPECT_EQ(w.log[0].lParam & (1 << 30), 0);
  EXPECT_NE(w.log[1].lParam & (1 << 30), 0);
  EXPECT_EQ(w.log[1].message, ui::WM_KEYDOWN);
  EXPECT_EQ(down_while_dispatched, (std::vector<bool>{true, true, false}));
}

// A window disabled between a key's press and its release (a dialog opened by the press) does
// not take the release, yet the key is up.
TEST(Keys, AKeyReleasedWhileItsWindowIsDisabledIsUp) {
  recording_window w;
  ASSERT_TRUE(w.Create(nullptr, {0, 0, 10, 10}));
  w.SetFocus();
  w.logged = {ui::WM_KEYUP};
  ui::test::KeyDown(ui::VK_CONTROL);
  w.EnableWindow(false);
  ui::test::KeyUp(ui::VK_CONTROL);
  EXPECT_TRUE(w.log.empty());
  EXPECT_GE(ui::GetKeyState(ui::VK_CONTROL), 0);
}

TEST(Mouse, CaptureReceivesMovesOutsideTheWindow) {
  recording_window w;
  ASSERT_TRUE(w.Create(nullptr, {100, 100, 120, 120}));
  w.logged = {ui::WM_MOUSEMOVE};
  ui::test::MouseMove(w.id(), {-5, 30});
  EXPECT_TRUE(w.log.empty());  // nobody's there
  w.SetCapture();
  ui::test::MouseMove(w.id(), {-5, 30});
  ASSERT_EQ(w.log.size(), 1u);
  EXPECT_EQ(ui::GET_X_LPARAM(w.log[0].lParam), -5);
  EXPECT_EQ(ui::GET_Y_LPARAM(w.log[0].lParam), 30);
  ui::ReleaseCapture();
  EXPECT_EQ(ui::GetCapture(), 0u);
}

TEST(Mouse, InputGoesToTheDeepestWindowAndIsDroppedUnderADisabledAncestor) {
  recording_window frame, child;
  ASSERT_TRUE(frame.Create(nullptr, {0, 0, 100, 100}));
  ASSERT_TRUE(child.Create(&frame, {10, 20, 60, 70}));
  child.logged = frame.logged = {ui::WM_LBUTTONDOWN};
  ui::test::MouseDown(frame.id(), {15, 25});
  ASSERT_EQ(child.log.size(), 1u);
  EXPECT_EQ(child.log[0].lParam, ui::MAKELPARAM(5, 5));
  EXPECT_TRUE(frame.log.empty());
  ui::test::MouseUp(frame.id(), {15, 25});

  for (recording_window* disabled : {&frame, &child}) {
    child.log.clear();
    disabled->EnableWindow(false);
    ui::test::MouseDown(frame.id(), {15, 25});
    ui::test::MouseUp(frame.id(), {15, 25});
    EXPECT_TRUE(child.log.empty());
    disabled->EnableWindow(true);
  }
}

TEST(Mouse, LeaveComesOnceWhenAsked) {
  recording_window frame, a, b;
  ASSERT_TRUE(frame.Create(nullptr, {0, 0, 100, 100}));
  ASSERT_TRUE(a.Create(&frame, {0, 0, 50, 100}));
  ASSERT_TRUE(b.Create(&frame, {50, 0, 100, 100}));
  a.logged = {ui::WM_MOUSELEAVE};
  ui::test::MouseMove(frame.id(), {10, 10});
  a.TrackMouseLeave();
  ui::test::MouseMove(frame.id(), {70, 10});
  ui::test::MouseMove(frame.id(), {10, 10});
  ui::test::MouseMove(frame.id(), {70, 10});  // not asked again
  EXPECT_EQ(a.log.size(), 1u);
}

TEST(Focus, KillFocusComesBeforeSetFocus) {
  recording_window frame, a, b;
  ASSERT_TRUE(frame.Create(nullptr, {0, 0, 100, 100}));
  ASSERT_TRUE(a.Create(&frame, {0, 0, 50, 100}));
  ASSERT_TRUE(b.Create(&frame, {50, 0, 100, 100}));
  std::vector<std::string> order;
  a.on_message = [&](unsigned m, ui::WPARAM w, ui::LPARAM) {
    if (m == ui::WM_KILLFOCUS) order.push_back("a loses to " + std::to_string(w == b.id()));
  };
  b.on_message = [&](unsigned m, ui::WPARAM w, ui::LPARAM) {
    if (m == ui::WM_SETFOCUS) order.push_back("b gains from " + std::to_string(w == a.id()));
  };
  a.SetFocus();
  b.SetFocus();
  EXPECT_EQ(order, (std::vector<std::string>{"a loses to 1", "b gains from 1"}));
  EXPECT_EQ(ui::GetFocus(), b.id());
}

TEST(Focus, QtsOwnFocusChangesAreMirrored) {
  recording_window frame, a, b;
  ASSERT_TRUE(frame.Create(nullptr, {0, 0, 100, 100}, {}, "mirrored focus"));
  ASSERT_TRUE(a.Create(&frame, {0, 0, 50, 100}));
  ASSERT_TRUE(b.Create(&frame, {50, 0, 100, 100}));
  a.SetFocus();
  b.logged = a.logged = {ui::WM_SETFOCUS, ui::WM_KILLFOCUS};
  QWidget* top = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->windowTitle() == "mirrored focus" && w->isVisible()) top = w;
  ASSERT_NE(top, nullptr);
  QApplication::setActiveWindow(top);
  QWidget* b_widget = top->childAt(70, 10);
  ASSERT_NE(b_widget, nullptr);
  b_widget->setFocus(Qt::MouseFocusReason);  // as a click of Qt's own would
  ui::test::Flush();
  EXPECT_EQ(ui::GetFocus(), b.id());
  ASSERT_EQ(a.log.size(), 1u);
  EXPECT_EQ(a.log[0].message, ui::WM_KILLFOCUS);
  ASSERT_EQ(b.log.size(), 1u);
  EXPECT_EQ(b.log[0].message, ui::WM_SETFOCUS);
}

QWidget* widget_titled(const QString& title) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->windowTitle() == title && w->isVisible()) return w;  // a window gone lingers hidden a while
  return nullptr;
}

TEST(QtInput, ClicksAndKeysGiveTheMessagesInjectionGives) {
  recording_window w;
  ASSERT_TRUE(w.Create(nullptr, {0, 0, 40, 40}, {}, "qt input"));
  w.SetFocus();
  w.logged = {ui::WM_LBUTTONDOWN, ui::WM_LBUTTONUP, ui::WM_KEYDOWN, ui::WM_CHAR, ui::WM_KEYUP};
  ui::test::Click(w.id(), {7, 8});
  ui::test::KeyDown('A');
  ui::test::Type("a");
  ui::test::KeyUp('A');
  const std::vector<received> injected = w.log;
  ASSERT_EQ(injected.size(), 5u);

  w.log.clear();
  ui::test::Advance(1000);  // no double click with the injected one
  QWidget* widget = widget_titled("qt input");
  ASSERT_NE(widget, nullptr);
  QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(7, 8));
  QTest::keyClick(widget, Qt::Key_A);
  ui::test::Flush();
  std::vector<received> from_qt = w.log;
  // Qt's button messages carry the button state as it was: compare positions and kinds.
  ASSERT_EQ(from_qt.size(), injected.size());
  for (std::size_t i = 0; i < injected.size(); ++i) {
    EXPECT_EQ(from_qt[i].message, injected[i].message) << i;
    EXPECT_EQ(from_qt[i].lParam, injected[i].lParam) << i;
  }
}

TEST(QtInput, RepeatedKeysAndTheKeyTable) {
  recording_window w;
  ASSERT_TRUE(w.Create(nullptr, {0, 0, 40, 40}, {}, "qt keys"));
  w.SetFocus();
  w.logged = {ui::WM_KEYDOWN, ui::WM_KEYUP};
  QWidget* widget = widget_titled("qt keys");
  ASSERT_NE(widget, nullptr);
  // X11 repeats a held key as release and press pairs marked as repeats.
  QTest::simulateEvent(widget, true, Qt::Key_A, {}, "a", false);
  QTest::simulateEvent(widget, false, Qt::Key_A, {}, "a", true);
  QTest::simulateEvent(widget, true, Qt::Key_A, {}, "a", true);
  QTest::simulateEvent(widget, false, Qt::Key_A, {}, "a", false);
  ui::test::Flush();
  ASSERT_EQ(w.log.size(), 3u);
  EXPECT_EQ(w.log[0].message, ui::WM_KEYDOWN);
  EXPECT_EQ(w.log[1].message, ui::WM_KEYDOWN);
  EXPECT_NE(w.log[1].lParam & (1 << 30), 0);
  EXPECT_EQ(w.log[2].message, ui::WM_KEYUP);

  struct {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    unsigned vk;
  } const keys[] = {
      {Qt::Key_Plus, Qt::KeypadModifier, ui::VK_ADD},   {Qt::Key_Plus, {}, ui::VK_OEM_PLUS},
      {Qt::Key_Equal, {}, ui::VK_OEM_PLUS},             {Qt::Key_Minus, Qt::KeypadModifier, ui::VK_SUBTRACT},
      {Qt::Key_Minus, {}, ui::VK_OEM_MINUS},            {Qt::Key_5, Qt::KeypadModifier, ui::VK_NUMPAD0 + 5},
      {Qt::Key_5, {}, '5'},                             {Qt::Key_F5, {}, ui::VK_F1 + 4},
      {Qt::Key_Home, {}, ui::VK_HOME},                  {Qt::Key_Space, {}, ui::VK_SPACE},
      {Qt::Key_B, Qt::ControlModifier, 'B'},
  };
  w.logged = {ui::WM_KEYDOWN};
  for (const auto& k : keys) {
    w.log.clear();
    QTest::keyClick(widget, k.key, k.modifiers);
    ui::test::Flush();
    ASSERT_FALSE(w.log.empty()) << k.key;
    EXPECT_EQ(w.log.back().wParam, k.vk) << k.key;  // after the Ctrl key's own
  }
}

}  // namespace
