// A user's road through mask editing in the started application, by keys and mouse only: a new
// segment, its mask painted, partly cleared with the paint bucket, a stroke undone, then
// tracked from the mask on screen.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <vector>

#include "app/command_ids.h"
#include "app/main_frame.h"
#include "image/bmp_codec.h"
#include "model/composition_document.h"
#include "model/segment_processor.h"
#include "model/tw_segment.h"
#include "platform/ui/command.h"
#include "platform/ui/input.h"
#include "tests/platform/ui/harness/test.h"
#include "platform/win32/event.h"
#include "tests/app/app_runner.h"

namespace {

using namespace app_testing;

constexpr std::uint32_t width = 64, height = 48;

// Keeps the mask each segment had when it was queued; nothing is tracked.
class recording_processor final : public SegmentProcessor {
 public:
  recording_processor() { previous_ = SetSegmentProcessor(this); }
  ~recording_processor() override { SetSegmentProcessor(previous_); }
  recording_processor(const recording_processor&) = delete;
  recording_processor& operator=(const recording_processor&) = delete;

  void Queue(TWSegment& segment) override {
    queued.emplace_back().assign(segment.Mask());
    segment.SetQueued(SegmentState::Queued);
  }
  void Remove(TWSegment& segment) override { segment.SetQueued(SegmentState::Idle); }
  void StopAll() override {}
  void CancelAll() override {}
  win32::event& IdleEvent() override { return idle_; }

  std::vector<img::bitmask> queued;

 private:
  SegmentProcessor* previous_;
  win32::event idle_{true, true};
};

// Keys pressed together, the first held longest.
void press(std::initializer_list<unsigned> keys) {
  for (unsigned key : keys) ui::test::KeyDown(key);
  for (auto it = std::rbegin(keys); it != std::rend(keys); ++it) ui::test::KeyUp(*it);
  ui::test::Flush();
}

struct MaskEditingRoad : footage_fixture {
  void load(Tarnwick& app) const {
    load_plates(app, 3, width, height);
    app.document()->SetShownFrame(0, true);
  }
};

TEST_F(MaskEditingRoad, TheTrackerStartsFromTheMaskPaintedFilledAndUndone) {
  recording_processor processor;
  Tarnwick app(cache);
  run_app(app, {}, [&](Tarnwick& running) {
    load(running);
    TWView& view = running.GetMainFrame()->view();
    view.SetFocus();
    press({ui::VK_CONTROL, ui::VK_SHIFT, 'N'});
    CompositionDocument& document = *running.document();
    ASSERT_EQ(document.SegmentCount(), 1);
    TWSegment& segment = document.SegmentAt(0);
    press({'M'});
    ASSERT_TRUE(segment.IsMaskEdited());
    // "[" held: 19, 17, 15, 10, 5.
    ui::test::KeyDown(ui::VK_OEM_4);
    for (int i = 0; i < 4; ++i) ui::test::KeyDown(ui::VK_OEM_4, true);
    ui::test::KeyUp(ui::VK_OEM_4);
    constexpr int size = 5;

    img::bitmask expected(width, height, 4);
    expected.fill(false);
    auto drag = [&](std::initializer_list<ImagePoint> path, bool kept) {
      const gdi::point first = view.ImageToClient(path.begin()->x, path.begin()->y);
      ui::test::MouseMove(view.id(), first);
      ui::test::MouseDown(view.id(), first);
      gdi::point last = first;
      for (const ImagePoint& at : path) {
        last = view.ImageToClient(at.x, at.y);
        ui::test::MouseMove(view.id(), last, ui::MK_LBUTTON);
        if (!kept) continue;
        const ImagePoint c = view.ClientToImage(last);
        for (std::uint32_t y = 0; y < height; ++y)
          for (std::uint32_t x = 0; x < width; ++x)
            if (std::hypot(x + 0.5 - c.x, y + 0.5 - c.y) < size) expected.set(x, y, true);
      }
      ui::test::MouseUp(view.id(), last);
      ui::test::Flush();
    };
    drag({{10, 10}, {13, 11}, {16, 12}}, true);
    drag({{45, 35}, {48, 36}}, false);
    // The bucket's right click clears the second stroke's region.
    press({'G'});
    ui::test::Click(view.id(), view.ImageToClient(48, 36), ui::test::Button::right);
    ui::test::Flush();
    press({'B'});
    drag({{30, 40}, {33, 41}}, false);
    press({ui::VK_CONTROL, 'Z'});

    running.GetMainFrame()->PostMessage(ui::WM_COMMAND,
                                        ui::command_wparam(ID_DISPLAY_PREVIEW, ui::CommandSource::menu));
    ui::test::Flush();
    EXPECT_FALSE(segment.IsMaskEdited());
    press({ui::VK_RETURN});
    ASSERT_EQ(processor.queued.size(), 1u);
    const img::bitmask& tracked = processor.queued.front();
    int wrong = 0;
    for (std::uint32_t y = 0; y < height; ++y)
      for (std::uint32_t x = 0; x < width; ++x)
        if (tracked.get(x, y) != expected.get(x, y)) ++wrong;
    EXPECT_EQ(wrong, 0);
    EXPECT_GT(expected.count(), 0u);
    segment.SetQueued(SegmentState::Idle);
  });
}

}  // namespace
