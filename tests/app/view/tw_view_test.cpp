// The image view with its real Merger and cache: requests, hand-over, failures, playback.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "model/tw_segment.h"
#include "tests/platform/ui/harness/test.h"
#include "platform/win32/blocking_wait.h"
#include "tests/app/view/view_fixture.h"

namespace {

using view_testing::view_fixture;

// Releases a held load as soon as the UI thread waits (for the Merger), from inside that wait:
// the release comes exactly when the thread waits, never before.
class release_when_waiting {
 public:
  release_when_waiting(view_testing::gated_loader& loader, std::string path)
      : loader_(loader), path_(std::move(path)),
        previous_(win32::set_blocking_wait_hook([this](win32::waitable& object, std::uint32_t timeout_ms) {
          release();
          return previous_ ? previous_(object, timeout_ms) : object.wait(timeout_ms);
        })) {}
  ~release_when_waiting() {
    win32::set_blocking_wait_hook(std::move(previous_));
    EXPECT_TRUE(released_) << "the UI thread never waited";
    release();
  }
  release_when_waiting(const release_when_waiting&) = delete;
  release_when_waiting& operator=(const release_when_waiting&) = delete;

 private:
  void release() {
    if (std::exchange(released_, true)) return;
    loader_.release(path_);
  }
  view_testing::gated_loader& loader_;
  std::string path_;
  bool released_ = false;
  win32::blocking_wait_hook previous_;
};

class recording_writer final : public ImageWriter {
 public:
  void Write(const img::image<img::bgra>& frame) override { colours.push_back(frame.rows[0][0]); }
  std::vector<img::bgra> colours;
};

bool shows_frame(view_fixture& f, int frame) { return f.view.displayed().Shows(f.view.BuildRequest(frame)); }

TEST(Merger, OnlyTheNewestOfTheRequestsQueuedMeanwhileIsComposed) {
  view_fixture f;
  f.create();
  f.loader.hold("frame3.bmp");
  EXPECT_EQ(f.view.RequestFrame(3), TWView::Queued);
  f.loader.wait_started("frame3.bmp");
  EXPECT_EQ(f.view.RequestFrame(4), TWView::Queued);
  EXPECT_EQ(f.view.RequestFrame(5), TWView::Queued);
  f.loader.release("frame3.bmp");
  f.view.merger().WaitIdle();
  EXPECT_EQ(f.loader.loads("frame4.bmp"), 0);
  EXPECT_EQ(f.loader.loads("frame5.bmp"), 1);
  EXPECT_TRUE(shows_frame(f, 5));
}

TEST(Merger, AFailureIsReportedPerAttemptAndLeavesTheFrameOnScreen) {
  view_fixture f;
  f.create();
  f.view.RequestFrame(0);
  f.view.merger().WaitIdle();
  ASSERT_TRUE(shows_frame(f, 0));
  f.loader.lose("frame1.bmp");
  for (int attempt = 1; attempt <= 2; ++attempt) {
    EXPECT_EQ(f.view.RequestFrame(1), TWView::Queued);
    f.view.merger().WaitIdle();
    ASSERT_EQ(f.boxes.shown().size(), static_cast<std::size_t>(attempt));
    EXPECT_EQ(f.boxes.shown().back().text, "cannot open frame1.bmp");
    EXPECT_EQ(f.boxes.shown().back().icon, BoxIcon::warning);
    EXPECT_TRUE(shows_frame(f, 0));
  }
  EXPECT_EQ(f.loader.loads("frame1.bmp"), 2);
}

TEST(Merger, DestroyingTheViewWaitsForTheCompositionAndComposesNothingElse) {
  view_fixture f;
  f.create();
  f.loader.hold("frame3.bmp");
  f.view.RequestFrame(3);
  f.loader.wait_started("frame3.bmp");
  f.view.RequestFrame(4);
  {
    release_when_waiting release(f.loader, "frame3.bmp");
    f.view.DestroyWindow();
  }
  EXPECT_TRUE(f.view.merger().IsIdle());
  EXPECT_EQ(f.loader.loads("frame4.bmp"), 0);
}

TEST(TWView, RequestFrameAnswersWhatItFound) {
  view_fixture f;
  f.create();
  struct step {
    const char* what;
    int frame;
    bool hold;
    int expected;
  };
  const std::vector<step> steps = {
      {"a new request is queued", 3, false, TWView::Queued},
      {"the frame composed is on screen", 3, false, TWView::OnScreen},
      {"another frame is queued", 1, true, TWView::Queued},
      {"the frame being composed", 1, false, TWView::Composing},
  };
  for (const step& s : steps) {
    const std::string path = "frame" + std::to_string(s.frame) + ".bmp";
    if (s.hold) f.loader.hold(path);
    EXPECT_EQ(f.view.RequestFrame(s.frame), s.expected) << s.what;
    if (s.hold) {
      f.loader.wait_started(path);
    } else if (s.expected == TWView::Queued) {
      f.view.merger().WaitIdle();
    }
  }
  f.loader.release("frame1.bmp");
  f.view.merger().WaitIdle();
}

TEST(TWView, RequestsFollowTheOverlayAndTheSegments) {
  view_fixture f;
  TWSegment& segment = f.doc.add_segment(6, 6, 9);
  OverlayData& overlay = f.doc.document.Overlay();
  overlay.frameFiles = {"o0.png", "o1.png", "o2.png", "o3.png", "o4.png", "o5.png"};
  overlay.sourceOffset = 4;
  overlay.trimming = {1, 5};  // composition frames 5 to 8
  overlay.initialTransform = types::basic_affine<double>{10, 0, 1, 0, 0, 1};
  const types::basic_affine<double> motion{0, 3, 1, 0, 0, 1};
  overlay.SetActiveRange(6, 8);
  overlay.SetLoadedTransforms(6, {motion, motion});

  struct request_case {
    const char* what;
    int frame;
    TaskType task;
    int edit_mode;
    bool overlay, underlay, mask;
    std::string overlay_file;
    types::basic_affine<double> overlay_transform;
  };
  const types::basic_affine<double> moved = types::compose(motion, overlay.initialTransform);
  const std::vector<request_case> cases = {
      {"before the trimmed overlay", 4, TaskType::MotionTracking, 0, false, true, false, "", {}},
      {"shown, still", 5, TaskType::MotionTracking, 0, true, true, false, "o1.png", overlay.initialTransform},
      {"shown and moving, with the segment", 6, TaskType::MotionTracking, 0, true, true, true, "o2.png", moved},
      {"compensated: the underlay moves instead", 7, TaskType::MotionCompensation, 0, true, true, true, "o3.png",
       overlay.initialTransform},
      {"mask editing shows no segment tint", 7, TaskType::MotionTracking, 1, true, true, false, "o3.png", moved},
      {"a frame outside the list", 25, TaskType::MotionTracking, 0, false, false, false, "", {}},
  };
  for (const request_case& c : cases) {
    f.doc.document.SetTask(c.task);
    f.view.SetEditMode(c.edit_mode);
    const MergeDetails r = f.view.BuildRequest(c.frame);
    EXPECT_EQ(r.Overlay, c.overlay) << c.what;
    EXPECT_EQ(r.Underlay, c.underlay) << c.what;
    EXPECT_EQ(r.Mask, c.mask) << c.what;
    if (c.overlay) {
      EXPECT_EQ(r.OverlayFile, c.overlay_file) << c.what;
      EXPECT_EQ(r.OverlayTransform, c.overlay_transform) << c.what;
    }
    if (c.underlay) {
      EXPECT_EQ(r.UnderlayFile, &f.doc.document.FrameFiles()[static_cast<std::size_t>(c.frame)]) << c.what;
    }
    if (c.task == TaskType::MotionCompensation) {
      EXPECT_EQ(r.UnderlayTransform, types::inverse(motion)) << c.what;
    }
    if (c.mask) {
      EXPECT_EQ(r.MaskImage, &segment.Mask()) << c.what;
    }
  }

  SegmentParams params = segment.Parameters();
  params.OriginalMaskInAllFrames = true;
  segment.SetParameters(params);
  f.doc.document.SetTask(TaskType::MotionTracking);
  f.view.SetEditMode(0);
  EXPECT_EQ(f.view.BuildRequest(8).MaskTransform, (types::basic_affine<double>{}));
}

TEST(TWView, PlayFramesTurnOrWrapAtTheEnds) {
  view_fixture f(30);
  struct play_case {
    Span area;
    int shown;
    bool loop;
    int next, previous;
  };
  const std::vector<play_case> cases = {
      {{10, 20}, 15, false, 16, 14}, {{10, 20}, 19, false, 18, 18}, {{10, 20}, 10, false, 11, 11},
      {{10, 20}, 19, true, 10, 18},  {{10, 20}, 10, true, 11, 19},  {{10, 20}, 25, true, 10, 24},
      {{10, 20}, 3, true, 4, 19},    {{7, 8}, 7, false, 7, 7},      {{7, 8}, 7, true, 7, 7},
  };
  for (const play_case& c : cases) {
    f.doc.document.SetWorkArea(c.area.first, c.area.last);
    f.doc.document.SetShownFrame(c.shown, false);
    f.view.SetLoop(c.loop);
    EXPECT_EQ(f.view.NextPlayFrame(), c.next) << c.shown << " loop " << c.loop;
    EXPECT_EQ(f.view.PreviousPlayFrame(), c.previous) << c.shown << " loop " << c.loop;
  }
}

TEST(TWView, ABusyMergerHoldsTheShownFrame) {
  view_fixture f;
  f.create();
  f.view.RequestFrame(0);
  f.view.merger().WaitIdle();
  ui::test::Flush();
  f.loader.hold("frame1.bmp");
  f.view.SetPlayMode(TWView::Forward);
  EXPECT_TRUE(f.view.timer_running());
  f.loader.wait_started("frame1.bmp");
  ui::test::Advance(f.view.PlayTimerDelay());
  EXPECT_EQ(f.doc.document.ShownFrame(), 0);
  f.loader.release("frame1.bmp");
  f.view.merger().WaitIdle();
}

// The ticks that found the Merger busy on the frame ahead held the shown frame; once it has
// arrived, the next tick shows it.
TEST(TWView, PlaybackGoesOnOnceTheFrameAheadArrives) {
  view_fixture f;
  f.create();
  f.view.RequestFrame(0);
  f.view.merger().WaitIdle();
  ui::test::Flush();
  f.loader.hold("frame1.bmp");
  f.view.SetPlayMode(TWView::Forward);
  f.loader.wait_started("frame1.bmp");
  ui::test::Advance(3 * f.view.PlayTimerDelay());
  ASSERT_EQ(f.doc.document.ShownFrame(), 0);
  f.loader.release("frame1.bmp");
  f.view.merger().WaitIdle();
  ui::test::Flush();
  EXPECT_TRUE(f.view.timer_running());
  ui::test::Advance(f.view.PlayTimerDelay());
  EXPECT_EQ(f.doc.document.ShownFrame(), 1);
  EXPECT_TRUE(shows_frame(f, 1));
  f.view.SetPlayMode(TWView::Stopped);
}

TEST(TWView, StoppingPlaybackMakesTheShownFrameCurrent) {
  view_fixture f;
  f.create();
  f.view.SetPlayMode(TWView::Forward);
  f.doc.document.SetShownFrame(6, false);
  f.view.SetPlayMode(TWView::Stopped);
  EXPECT_EQ(f.doc.document.CurrentFrame(), 6);
  // No frames, so an empty work area.
  f.doc.document.Reset();
  f.view.SetPlayMode(TWView::Forward);
  EXPECT_EQ(f.view.GetPlayMode(), TWView::Stopped);
  f.view.merger().WaitIdle();
}

TEST(TWView, TheRenderStepWritesOnlyTheShownFramesOwnComposition) {
  struct render_case {
    const char* what;
    bool compose_first;
    bool missing;
    std::string error;
  };
  const std::vector<render_case> cases = {
      {"composed", true, false, ""},
      {"no frame ever composed", false, true, "Frame 0 could not be composed: cannot open missing0.bmp"},
      {"the frame's file is missing", true, true, "Frame 1 could not be composed: cannot open missing1.bmp"},
  };
  for (const render_case& c : cases) {
    view_fixture f;
    f.create();
    if (c.compose_first && c.missing) {
      f.view.RequestFrame(0);
      f.view.merger().WaitIdle();
      f.doc.document.SetShownFrame(1, false);
    }
    const int shown = f.doc.document.ShownFrame();
    // Another file, so that nothing composed before stands for it.
    if (c.missing) {
      f.doc.document.StoredFrameFiles()[static_cast<std::size_t>(shown)] = "missing" + std::to_string(shown) + ".bmp";
    }
    f.view.UpdateFrame(false);
    recording_writer writer;
    std::string error;
    try {
      f.view.WriteShownFrame(writer);
    } catch (const std::exception& e) {
      error = e.what();
    }
    EXPECT_EQ(error, c.error) << c.what;
    EXPECT_EQ(writer.colours.size(), c.error.empty() ? 1u : 0u) << c.what;
    if (c.error.empty()) {
      EXPECT_EQ(writer.colours.front(), view_testing::frame_colour("frame0.bmp"));
    }
  }
}

img::bitmask filled_mask(std::uint8_t bits) {
  img::bitmask mask(8, 6, 4);
  for (std::uint32_t y = 0; y < mask.height; ++y) std::fill_n(mask.rows[y], (mask.width + 7) / 8, bits);
  return mask;
}

// The active segment's mask covers every pixel (so frame 0 shows tinted), and frame 1 is being
// composed with it, its load held.
TWSegment& compose_frame1_with_a_full_mask(view_fixture& f) {
  TWSegment& segment = f.doc.add_segment(0, 0, 5);
  f.doc.document.SetActiveSegment(0);
  segment.SetMask(filled_mask(0xFF));
  f.view.merger().WaitIdle();
  f.view.displayed().WithFrame([](const CacheEntry* frame) {
    EXPECT_TRUE(frame && frame->image.rows[0][0] != view_testing::frame_colour("frame0.bmp")) << "frame 0 shows no tint";
    return false;
  });
  f.doc.document.SetShownFrame(1, false);
  f.loader.hold("frame1.bmp");
  EXPECT_EQ(f.view.UpdateFrame(false), TWView::Queued);
  f.loader.wait_started("frame1.bmp");
  return segment;
}

// Once the Merger is idle again, frame 1 shows its own composition without a tinted pixel.
void expect_frame1_untinted(view_fixture& f) {
  f.view.merger().WaitIdle();
  EXPECT_TRUE(shows_frame(f, 1));
  f.view.displayed().WithFrame([](const CacheEntry* shown) {
    if (!shown) return false;
    const img::image<img::bgra>& frame = shown->image;
    for (std::uint32_t y = 0; y < frame.height; ++y) {
      for (std::uint32_t x = 0; x < frame.width; ++x) EXPECT_EQ(frame.rows[y][x], view_testing::frame_colour("frame1.bmp"));
    }
    return false;
  });
}

// A mask changed while its frame composes: the view waits for the composition before the mask
// is overwritten, and shows the frame with the new mask.
TEST(TWView, AMaskChangedWhileItsFrameComposesShowsOnlyTheNewTint) {
  view_fixture f;
  f.create();
  TWSegment& segment = compose_frame1_with_a_full_mask(f);
  {
    release_when_waiting release(f.loader, "frame1.bmp");
    segment.SetMask(filled_mask(0));
  }
  expect_frame1_untinted(f);
  f.view.displayed().WithFrame([&](const CacheEntry* frame) {
    EXPECT_TRUE(frame && frame->key.is_request());
    if (frame && frame->key.is_request()) {
      EXPECT_EQ(frame->key.request().UnderlayFile, &f.doc.document.FrameFiles()[1]);
    }
    return false;
  });
}

// A segment deleted while its frame composes with its mask: the mask is freed only after the
// composition (AddressSanitizer sees a read of a freed mask otherwise), and the frame shows
// untinted.
TEST(TWView, ASegmentDeletedWhileItsFrameComposesLeavesNoTint) {
  view_fixture f;
  f.create();
  compose_frame1_with_a_full_mask(f);
  {
    release_when_waiting release(f.loader, "frame1.bmp");
    f.doc.document.RemoveSegment(0).reset();
  }
  expect_frame1_untinted(f);
}

}  // namespace

namespace {

// What the view paints: the margin in the background colour and the composed frame at the
// zoom, here 2 (whole image pixels become blocks).
TEST(TWViewPainting, TheFrameAndTheMarginAreDrawn) {
  view_fixture f(1, 8, 6);
  f.create(100, 80);
  f.view.SetImageSize(8, 6);
  f.view.SetZoom(2.0);
  f.view.UpdateFrame(true);
  f.view.merger().WaitIdle();
  ui::test::Flush();
  const gdi::surface shot = ui::test::Snapshot(f.view.id());
  const gdi::rect area = f.view.GetImageArea();
  ASSERT_EQ(area.width(), 16);
  const img::bgra c = view_testing::frame_colour("frame0.bmp");
  const gdi::surface_pixel inside = shot.pixel(area.left + 3, area.top + 3);
  EXPECT_EQ((std::vector<int>{inside.b, inside.g, inside.r}), (std::vector<int>{c.b, c.g, c.r}));
  const gdi::surface_pixel margin = shot.pixel(1, 1);
  const img::bgra background = f.view.Style().Background;
  const gdi::colorref bg = gdi::RGB(background.r, background.g, background.b);
  EXPECT_EQ((std::vector<int>{margin.r, margin.g, margin.b}),
            (std::vector<int>{int(bg & 0xFF), int((bg >> 8) & 0xFF), int((bg >> 16) & 0xFF)}));
}

}  // namespace
