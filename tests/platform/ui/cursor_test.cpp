#include <gtest/gtest.h>

#include "platform/ui/cursor.h"
#include "tests/platform/ui/harness/test.h"
#include "tests/platform/ui/recording_window.h"

namespace {

using ui_testing::recording_window;

// A parent that decides the cursor over its children while `decides` is set.
class deciding_parent : public recording_window {
 public:
  bool decides = false;

 protected:
  bool OnSetCursor(ui::Window* window, unsigned hit_test, unsigned message) override {
    if (!decides) return recording_window::OnSetCursor(window, hit_test, message);
    ui::SetCursor(ui::Cursor::hand);
    return true;
  }
};

TEST(Cursors, TheParentIsAskedFirstThenTheClassCursorShows) {
  deciding_parent frame;
  recording_window child;
  ASSERT_TRUE(frame.Create(nullptr, {0, 0, 100, 100}, {.cursor = ui::Cursor::cross}));
  ASSERT_TRUE(child.Create(&frame, {50, 50, 100, 100}, {.cursor = ui::Cursor::ibeam}));
  ui::test::MouseMove(frame.id(), {60, 60});
  EXPECT_EQ(ui::GetCursor(), ui::Cursor::ibeam);
  ui::test::MouseMove(frame.id(), {10, 10});
  EXPECT_EQ(ui::GetCursor(), ui::Cursor::cross);
  frame.decides = true;
  ui::test::MouseMove(frame.id(), {61, 61});
  EXPECT_EQ(ui::GetCursor(), ui::Cursor::hand);
}

TEST(Cursors, WaitCursorsNestAndLeaveTheCursorAsItWas) {
  ui::SetCursor(ui::Cursor::size_we);
  {
    ui::WaitCursor outer;
    {
      ui::WaitCursor inner;
      EXPECT_EQ(ui::GetCursor(), ui::Cursor::wait);
    }
    EXPECT_EQ(ui::GetCursor(), ui::Cursor::wait);
    ui::SetCursor(ui::Cursor::arrow);  // asked for meanwhile: shown once the waits end
    EXPECT_EQ(ui::GetCursor(), ui::Cursor::wait);
  }
  EXPECT_EQ(ui::GetCursor(), ui::Cursor::arrow);
}

}  // namespace
