// The mask-editing session in the started application: beginning and ending through the
// segment, the copy and its reloads, and the session's keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/command_ids.h"
#include "app/main_frame.h"
#include "app/view/mask_edit_session.h"
#include "app/view/pan_tool.h"
#include "image/bmp_codec.h"
#include "model/composition_document.h"
#include "model/tw_segment.h"
#include "platform/gdi/objects.h"
#include "platform/ui/command.h"
#include "platform/ui/edit_control.h"
#include "platform/ui/frame_window.h"
#include "platform/ui/input.h"
#include "tests/platform/ui/harness/test.h"
#include "tests/app/app_runner.h"

namespace {

using namespace app_testing;

// Records which segment heard of a state change, and whether it was edited then.
class naming_listener final : public TW::Segment::EventListener {
 public:
  naming_listener(std::string name, TWSegment& segment, std::vector<std::string>& record)
      : name_(std::move(name)), segment_(segment), record_(record) {
    segment.Interface().SetEventListener(this);
  }
  ~naming_listener() { segment_.Interface().SetEventListener(nullptr); }
  void StateChanged() override {
    std::string heard = name_;
    heard += segment_.IsMaskEdited() ? " edited" : " idle";
    record_.push_back(heard);
  }
  void TimeSpanChanged() override {}
  void DataSpanChanged() override {}
  void Reserved3() override {}
  void Reserved4() override {}

 private:
  std::string name_;
  TWSegment& segment_;
  std::vector<std::string>& record_;
};

struct MaskSession : footage_fixture {
  // A project of three frames of that size.
  void load(Tarnwick& app, std::uint32_t width = 64, std::uint32_t height = 48) const {
    load_plates(app, 3, width, height);
    app.document()->SetShownFrame(0, true);
  }
  static TWSegment& new_segment(Tarnwick& app) {
    command(app, ID_NEW_SEGMENT);
    CompositionDocument& document = *app.document();
    return document.SegmentAt(document.ActiveSegment());
  }
  // Loads the project, edits a new segment's mask and presses the left button over image pixel
  // (10, 10).
  TWSegment& press_in_new_segment(Tarnwick& app) const {
    load(app);
    TWSegment& segment = new_segment(app);
    TWView& view = app.GetMainFrame()->view();
    segment.Interface().BeginMaskEditing();
    const gdi::point p = view.ImageToClient(10, 10);
    ui::test::MouseMove(view.id(), p);
    ui::test::MouseDown(view.id(), p);
    ui::test::Flush();
    return segment;
  }
};

TEST_F(MaskSession, BeginningAnotherSegmentEndsTheFirstOneBeforeTheSecondBegins) {
  Tarnwick app(cache);
  run_app(app, {}, [&](Tarnwick& running) {
    load(running);
    TWSegment& a = new_segment(running);
    TWSegment& b = new_segment(running);
    ASSERT_NE(&a, &b);
    std::vector<std::string> heard;
    naming_listener la("A", a, heard), lb("B", b, heard);
    TWView& view = running.GetMainFrame()->view();
    a.Interface().BeginMaskEditing();
    EXPECT_EQ(heard, (std::vector<std::string>{"A edited"}));
    EXPECT_EQ(view.GetEditMode(), TWView::MaskEditing);
    EXPECT_EQ(view.GetTool(), &view.session().brush());
    heard.clear();
    b.Interface().BeginMaskEditing();
    EXPECT_EQ(heard, (std::vector<std::string>{"A idle", "B edited"}));
    heard.clear();
    b.Interface().EndMaskEditing();
    EXPECT_EQ(heard, (std::vector<std::string>{"B idle"}));
    EXPECT_EQ(view.GetEditMode(), TWView::Preview);
    EXPECT_EQ(view.GetTool(), nullptr);
    EXPECT_EQ(running.document()->Shell().EditedSegment(), nullptr);
  });
}

TEST_F(MaskSession, FollowingATrackedSegmentEndsTheEditing) {
  Tarnwick app(cache);
  run_app(app, {}, [&](Tarnwick& running) {
    load(running);
    TWSegment& segment = new_segment(running);
    TWView& view = running.GetMainFrame()->view();
    segment.Interface().BeginMaskEditing();
    ASSERT_TRUE(segment.IsMaskEdited());
    view.SetPlayMode(TWView::Follow);
    EXPECT_FALSE(segment.IsMaskEdited());
    EXPECT_EQ(view.GetEditMode(), TWView::Preview);
    EXPECT_EQ(view.GetTool(), nullptr);
  });
}

// Undo and redo put the segment's mask into the copy and repaint the image (a pixel marked on
// the window after the stroke goes).
TEST_F(MaskSession, UndoAndRedoOfAStrokeReloadTheCopyAndRepaint) {
  Tarnwick app(cache);
  run_app(app, {}, [&](Tarnwick& running) {
    TWSegment& segment = press_in_new_segment(running);
    TWView& view = running.GetMainFrame()->view();
    ui::test::MouseUp(view.id(), view.ImageToClient(10, 10));
    view.merger().WaitIdle();
    ui::test::Flush();
    const img::bitmask& copy = view.session().mask();
    const unsigned painted = segment.Mask().count();
    ASSERT_GT(painted, 0u);
    ASSERT_EQ(copy.count(), painted);

    const gdi::point marked = view.ImageToClient(60.5, 44.5);
    auto undo_or_redo = [&](unsigned id) {
      {
        ui::ClientDC dc(view);
        gdi::FillSolidRect(dc, {marked.x, marked.y, marked.x + 1, marked.y + 1}, gdi::RGB(1, 2, 3));
      }
      command(running, id);
      view.merger().WaitIdle();
      ui::test::Flush();
      const gdi::surface_pixel shown = ui::test::Snapshot(view.id()).pixel(marked.x, marked.y);
      EXPECT_FALSE(shown.r == 1 && shown.g == 2 && shown.b == 3);
    };
    undo_or_redo(ID_EDIT_UNDO);
    EXPECT_EQ(segment.Mask().count(), 0u);
    EXPECT_EQ(copy.count(), 0u);
    undo_or_redo(ID_EDIT_REDO);
    EXPECT_EQ(copy.count(), painted);
  });
}

// Rows padded to another alignment or stored bottom-up cannot be copied as one block.
TEST_F(MaskSession, AMaskLaidOutOtherwiseIsCopiedRowByRowWithTheSameBits) {
  const struct {
    const char* name;
    std::uint32_t alignment;
    std::int32_t top_down;
  } cases[] = {{"rows padded to 8 bytes", 8, 1}, {"bottom-up rows", 4, -1}, {"the copy's own layout", 4, 1}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    ui::test::Reset();
    Tarnwick app(cache);
    run_app(app, {}, [&](Tarnwick& running) {
      load(running, 20, 6);
      TWSegment& segment = new_segment(running);
      img::bitmask& mask = segment.LoadedMask();
      mask.top_down = k.top_down;
      mask.resize(0, 0, 4);
      mask.resize(20, 6, k.alignment);
      mask.fill(true);
      for (std::uint32_t y = 0; y < 6; ++y)
        for (std::uint32_t x = 0; x < 20; ++x) mask.set(x, y, (x * 7 + y * 3) % 5 < 2);
      segment.Interface().BeginMaskEditing();
      const img::bitmask& copy = running.GetMainFrame()->view().session().mask();
      ASSERT_EQ(copy.width, 20u);
      ASSERT_EQ(copy.height, 6u);
      EXPECT_EQ(copy.stride, 4u);
      for (std::uint32_t y = 0; y < 6; ++y)
        for (std::uint32_t x = 0; x < 20; ++x) EXPECT_EQ(copy.get(x, y), mask.get(x, y)) << x << "," << y;
    });
  }
}

TEST_F(MaskSession, ItsKeysChooseTheToolsOnlyWhileAMaskIsEdited) {
  Tarnwick app(cache);
  run_app(app, {}, [&](Tarnwick& running) {
    load(running);
    TWSegment& segment = new_segment(running);
    TWView& view = running.GetMainFrame()->view();
    view.SetFocus();
    auto press = [](unsigned key) {
      ui::test::KeyDown(key);
      ui::test::KeyUp(key);
      ui::test::Flush();
    };
    press(ui::VK_SPACE);
    press('B');
    EXPECT_EQ(view.GetTool(), nullptr);
    segment.Interface().BeginMaskEditing();
    const int play = view.GetPlayMode();
    press(ui::VK_SPACE);
    EXPECT_EQ(view.GetTool(), &view.pan_tool());
    EXPECT_EQ(view.GetPlayMode(), play);
    press('G');
    EXPECT_EQ(view.GetTool(), &view.session().fill());
    press('B');
    EXPECT_EQ(view.GetTool(), &view.session().brush());
    {
      // A dialog above the disabled main window has the keys, even those of the session.
      ui::FrameWindow dialog;
      ASSERT_TRUE(dialog.Create(nullptr, {0, 0, 200, 60}, {}, "dialog"));
      ui::EditControl field;
      ASSERT_TRUE(field.Create(dialog, {0, 0, 200, 20}, 1001));
      running.GetMainFrame()->EnableWindow(false);
      field.SetFocus();
      press(ui::VK_SPACE);
      EXPECT_EQ(view.GetTool(), &view.session().brush());
      running.GetMainFrame()->EnableWindow(true);
      view.SetFocus();
    }
    segment.Interface().EndMaskEditing();
    press(ui::VK_SPACE);
    EXPECT_EQ(view.GetTool(), nullptr);
  });
}

// The stroke under way is committed while the segment and the undo queue are still there, so
// no step is left behind for a segment that is gone.
TEST_F(MaskSession, ClosingTheProjectMidStrokeLeavesNoStepBehind) {
  Tarnwick app(cache);
  run_app(app, {}, [&](Tarnwick& running) {
    press_in_new_segment(running);
    TWView& view = running.GetMainFrame()->view();
    running.document()->Reset();
    EXPECT_EQ(running.document()->UndoQueue().Size(), 0u);
    EXPECT_EQ(view.session().segment(), nullptr);
    ui::test::MouseUp(view.id(), view.ImageToClient(10, 10));
    ui::test::Flush();
    EXPECT_EQ(running.document()->UndoQueue().Size(), 0u);
  });
}

}  // namespace
