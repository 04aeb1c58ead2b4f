#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "model/segment_messages.h"
#include "model/segment_processor.h"
#include "tests/model/recording_listeners.h"
#include "tests/tracking/log_capture.h"
#include "tests/tracking/processing_fixture.h"
#include "tracking/debug_log.h"

namespace {

using test::processing_fixture;

// Records the segment's notifications with the state that a state change set.
class state_listener final : public TW::Segment::EventListener {
 public:
  explicit state_listener(TWSegment& segment) : segment_(segment) { segment.Interface().SetEventListener(this); }
  void TimeSpanChanged() override {}
  void DataSpanChanged() override {
    if (heard.empty() || heard.back() != "spans") heard.push_back("spans");
  }
  void StateChanged() override { heard.push_back(std::to_string(static_cast<int>(segment_.State()))); }
  void Reserved3() override {}
  void Reserved4() override {}

  std::vector<std::string> heard;

 private:
  TWSegment& segment_;
};

void expect_follows_shift(const TWSegment& s) {
  const Span data = s.DataSpan();
  for (int f = data.first; f < data.last; ++f) {
    const double err = synthetic::rms_error(s.Mask(), s.TransformAt(f), processing_fixture::truth(f, s.KeyFrame()));
    EXPECT_LT(err, 0.01) << "frame " << f;
  }
}

TEST(Processor, TracksBackwardThenForwardAndPostsItsProgress) {
  CaptureLog quiet;
  processing_fixture f(16, "processor_both_ways");
  TWSegment& s = f.add_segment(6, 2, 12);
  state_listener listener(s);
  ASSERT_TRUE(s.StartProcessing());
  EXPECT_TRUE(IsProcessing());
  f.finish();
  EXPECT_FALSE(IsProcessing());
  EXPECT_EQ(listener.heard, (std::vector<std::string>{"1", "3", "spans", "2", "spans", "0"}));
  EXPECT_EQ(s.DataSpan(), (Span{2, 12}));
  EXPECT_EQ(s.Data()->DataSpan(6), (Span{2, 12}));
  EXPECT_TRUE(f.document.IsModified());
  EXPECT_EQ(f.shell.calls_starting("SegmentProcessingEnded").size(), 1u);
  EXPECT_EQ(f.shell.calls_starting("SegmentFrameComputed").size(), 9u);
  expect_follows_shift(s);
  // Nothing is left to compute: a second start is refused without a box.
  EXPECT_FALSE(s.StartProcessing());
  EXPECT_TRUE(f.boxes.shown().empty());
}

TEST(Processor, AnEmptyOrFullMaskIsRefusedWithABox) {
  processing_fixture f(4, "processor_empty_mask");
  TWSegment& s = f.add_segment(1, 0, 4);
  for (const bool bits : {false, true}) {
    img::bitmask mask(processing_fixture::width, processing_fixture::height);
    mask.fill(bits);
    s.SetMask(mask);
    EXPECT_FALSE(s.StartProcessing());
  }
  const auto boxes = f.boxes.shown();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text, "Segment mask is empty.");
  EXPECT_EQ(s.State(), SegmentState::Idle);
}

// The final status message is posted after the run has closed its scope on the segment's
// timing tree, so that the user-interface thread, which may reset that tree once the segment is
// idle, never meets the worker still writing it.
TEST(Processor, TheFinalStatusComesAfterTheProfileIsClosed) {
  CaptureLog quiet;
  processing_fixture f(8, "processor_final_status");
  TWSegment& s = f.add_segment(0, 0, 6);
  std::vector<bool> closed_at_post;
  MainWindowQueue queue([&] {
    const auto& children = s.Timing().Root().children;
    const auto found = children.find("processing");
    closed_at_post.push_back(found != children.end() && found->second->calls_count == 1);
  });
  SetMainWindow(&queue);
  ASSERT_TRUE(s.StartProcessing());
  f.processor.WaitIdle();
  SetMainWindow(&f.window.queue());
  ASSERT_EQ(closed_at_post.size(), 7u);  // code 2, five frames, code 0
  EXPECT_EQ(std::count(closed_at_post.begin(), closed_at_post.end(), true), 1);
  EXPECT_TRUE(closed_at_post.back());
  queue.ExecutePending();
  EXPECT_EQ(s.State(), SegmentState::Idle);
}

TEST(Processor, CancelProcessingReturnsOnceTheFinalStatusHasRun) {
  CaptureLog quiet;
  processing_fixture f(20, "processor_cancel");
  const int k = 5;
  const std::string held = f.document.FrameFiles()[k];
  win32::event release(true, false);
  f.before_load = [&](const std::string& path) {
    if (path == held) (void)release.wait(win32::infinite);
  };
  f.shell.on_wait = [&] { release.set(); };
  TWSegment& s = f.add_segment(0, 0, 20);
  ASSERT_TRUE(s.StartProcessing());
  f.wait_for_posts(k);  // code 2 and frames 1 to k - 1: the tracker now waits for frame k
  s.CancelProcessing();
  EXPECT_EQ(s.State(), SegmentState::Idle);
  EXPECT_EQ(f.shell.calls_starting("WaitServingPosts").size(), 2u);
  EXPECT_EQ(f.shell.calls_starting("SegmentProcessingEnded").size(), 1u);
  EXPECT_EQ(s.DataSpan(), (Span{0, k}));
  EXPECT_EQ(s.Data()->forward.size(), static_cast<std::size_t>(k));
  expect_follows_shift(s);
  // Cancelling an idle segment returns at once, without a wait.
  f.shell.forget_calls();
  s.CancelProcessing();
  EXPECT_TRUE(f.shell.calls_starting("WaitServingPosts").empty());
}

TEST(Processor, CancellingAQueuedSegmentTakesItOutWithoutAWait) {
  CaptureLog quiet;
  processing_fixture f(12, "processor_dequeue");
  win32::event release(true, false);
  const std::string held = f.document.FrameFiles()[3];
  f.before_load = [&](const std::string& path) {
    if (path == held) (void)release.wait(win32::infinite);
  };
  TWSegment& running = f.add_segment(0, 0, 6);
  TWSegment& waiting = f.add_segment(8, 6, 12);
  ASSERT_TRUE(running.StartProcessing());
  ASSERT_TRUE(waiting.StartProcessing());
  EXPECT_EQ(waiting.State(), SegmentState::Queued);
  waiting.CancelProcessing();
  EXPECT_EQ(waiting.State(), SegmentState::Idle);
  EXPECT_TRUE(f.shell.calls_starting("WaitServingPosts").empty());
  release.set();
  f.finish();
  EXPECT_EQ(running.DataSpan(), (Span{0, 6}));
  EXPECT_EQ(waiting.DataSpan(), (Span{8, 9}));
}

// Work posted for segments that a reset deleted must not touch freed segments, nor the empty
// document.
TEST(Processor, MessagesQueuedBeforeAResetAreHarmless) {
  CaptureLog quiet;
  processing_fixture f(10, "processor_reset");
  TWSegment& s = f.add_segment(4, 0, 10);
  ASSERT_TRUE(s.StartProcessing());
  f.wait_for_posts(3);
  CancelAllProcessing();
  EXPECT_FALSE(IsProcessing());
  ASSERT_GT(f.window.queue().Pending(), 0u);
  f.document.Reset();
  f.shell.forget_calls();
  f.window.drain();
  EXPECT_FALSE(f.document.IsModified());
  EXPECT_TRUE(f.shell.calls.empty());
}

TEST(Processor, AFrameThatCannotBeReadEndsItsSegmentAndTheNextOneRuns) {
  CaptureLog quiet;
  processing_fixture f(12, "processor_unreadable");
  const std::string missing = f.document.FrameFiles()[3];
  std::filesystem::remove(missing);
  TWSegment& broken = f.add_segment(0, 0, 6);
  TWSegment& next = f.add_segment(8, 6, 12);
  state_listener heard(broken);
  ASSERT_TRUE(broken.StartProcessing());
  ASSERT_TRUE(next.StartProcessing());
  f.finish();
  EXPECT_EQ(heard.heard, (std::vector<std::string>{"1", "2", "spans", "0"}));
  EXPECT_EQ(broken.DataSpan(), (Span{0, 3}));
  EXPECT_EQ(next.DataSpan(), (Span{6, 12}));
  EXPECT_EQ(next.State(), SegmentState::Idle);
  // Its reader's text, in one box on the processor's thread: the prefetcher, which met the file
  // first, leaves the failure to the reader that needs the frame.
  std::vector<std::string> texts;
  for (const auto& box : f.boxes.shown()) texts.push_back(box.text);
  EXPECT_EQ(texts, std::vector<std::string>{"could not open BMP image for reading or read error: " + missing});
}

class DebugDirectory : public testing::Test {
 protected:
  void SetUp() override {
    const char* old = std::getenv("TW_DEBUG_DIR");
    had_ = old != nullptr;
    if (had_) old_ = old;
  }
  void TearDown() override {
    if (had_) {
      setenv("TW_DEBUG_DIR", old_.c_str(), 1);
    } else {
      unsetenv("TW_DEBUG_DIR");
    }
  }

 private:
  bool had_ = false;
  std::string old_;
};

TEST_F(DebugDirectory, TheVariableNamesTheFolderWithASeparator) {
  unsetenv("TW_DEBUG_DIR");
  EXPECT_EQ(debug_directory(), "");
  const std::pair<const char*, const char*> cases[] = {
      {"", ""}, {"/tmp/logs", "/tmp/logs/"}, {"/tmp/logs/", "/tmp/logs/"}, {"logs\\", "logs\\"}};
  for (const auto& [value, expected] : cases) {
    setenv("TW_DEBUG_DIR", value, 1);
    EXPECT_EQ(debug_directory(), expected) << value;
  }
}

std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST_F(DebugDirectory, ASegmentRunWritesTheLogAndTheTableOnlyWhenSet) {
  for (const char* value : {static_cast<const char*>(nullptr), "", "set"}) {
    SCOPED_TRACE(value ? value : "unset");
    CaptureLog captured;
    processing_fixture f(6, "processor_debug");
    const std::filesystem::path logs = f.dir / "logs";
    std::filesystem::create_directories(logs);
    if (value == nullptr) {
      unsetenv("TW_DEBUG_DIR");
    } else {
      setenv("TW_DEBUG_DIR", *value ? logs.c_str() : "", 1);
    }
    std::streambuf* before = std::clog.rdbuf();
    TWSegment& s = f.add_segment(0, 0, 4);
    ASSERT_TRUE(s.StartProcessing());
    f.finish();
    std::clog << "after the run\n";
    if (value == nullptr || *value == '\0') {
      EXPECT_TRUE(std::filesystem::is_empty(logs));
      EXPECT_EQ(std::clog.rdbuf(), before);
      EXPECT_NE(captured.Text().find("from "), std::string::npos);
      continue;
    }
    const std::string log = read_file(logs / "Tarnwick.log");
    EXPECT_NE(log.find("\nfrom " + f.document.FrameFiles()[0] + " to " + f.document.FrameFiles()[1]), std::string::npos);
    EXPECT_EQ(log.find("after the run"), std::string::npos);
    EXPECT_NE(captured.Text().find("after the run"), std::string::npos);
    const std::string table = read_file(logs / "Discrepancy.txt");
    EXPECT_EQ(table.rfind("Frame\tsqr(Discr)\tStrange\n", 0), 0u);
    EXPECT_EQ(std::count(table.begin(), table.end(), '\n'), 4);  // the header and frames 1 to 3
  }
}

// The terminal (the stream's buffer before the program routes it) hears the tracker only when
// the user asks; the debug folder's log is written either way.
TEST_F(DebugDirectory, TheTerminalGetsTheDebugOutputOnlyWhenAsked) {
  const char* const had = std::getenv("TW_DEBUG_OUTPUT");
  const std::string old = had != nullptr ? had : "";
  const struct {
    const char* output;  // TW_DEBUG_OUTPUT, null: unset
    bool folder;         // TW_DEBUG_DIR set
    bool on_terminal;
  } cases[] = {
      {nullptr, false, false}, {"0", false, false}, {"yes", false, false},
      {"1", false, true},      {nullptr, true, false}, {"1", true, false},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(std::string(k.output != nullptr ? k.output : "unset") + (k.folder ? " with a folder" : ""));
    CaptureLog terminal;
    processing_fixture f(4, "processor_terminal");
    const std::filesystem::path logs = f.dir / "logs";
    std::filesystem::create_directories(logs);
    if (k.output != nullptr) {
      setenv("TW_DEBUG_OUTPUT", k.output, 1);
    } else {
      unsetenv("TW_DEBUG_OUTPUT");
    }
    if (k.folder) {
      setenv("TW_DEBUG_DIR", logs.c_str(), 1);
    } else {
      unsetenv("TW_DEBUG_DIR");
    }
    RouteDebugOutput();
    TWSegment& s = f.add_segment(0, 0, 3);
    ASSERT_TRUE(s.StartProcessing());
    f.finish();
    EXPECT_EQ(terminal.Text().find("from ") != std::string::npos, k.on_terminal);
    if (k.folder) {
      EXPECT_NE(read_file(logs / "Tarnwick.log").find("\nfrom "), std::string::npos);
    }
  }
  if (had != nullptr) {
    setenv("TW_DEBUG_OUTPUT", old.c_str(), 1);
  } else {
    unsetenv("TW_DEBUG_OUTPUT");
  }
}

TEST(Prefetcher, KeepsAtMostEightPendingPathsEachOnce) {
  win32::event release(true, false);
  win32::event busy(true, false);
  std::vector<std::string> loaded;
  ImageCache holding(
      [&](const std::string& path, img::image<img::bgra>& image) {
        if (path == "hold") {
          busy.set();
          (void)release.wait(win32::infinite);
        }
        loaded.push_back(path);
        image.resize(1, 1);
      },
      [] { return std::uint64_t{1} << 30; });
  CPrefetcher prefetcher(holding);
  prefetcher.Request("hold");
  (void)busy.wait(win32::infinite);  // the worker is loading "hold"; the rest stays pending
  struct Step {
    const char* path;
    std::vector<std::string> pending;
  };
  const Step steps[] = {
      {"a", {"a"}},
      {"a", {"a"}},
      {"", {"a"}},
      {"b", {"a", "b"}},
      {"c", {"a", "b", "c"}},
      {"d", {"a", "b", "c", "d"}},
      {"e", {"a", "b", "c", "d", "e"}},
      {"f", {"a", "b", "c", "d", "e", "f"}},
      {"g", {"a", "b", "c", "d", "e", "f", "g"}},
      {"h", {"a", "b", "c", "d", "e", "f", "g", "h"}},
      {"i", {"b", "c", "d", "e", "f", "g", "h", "i"}},
      {"c", {"b", "c", "d", "e", "f", "g", "h", "i"}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.path);
    prefetcher.Request(s.path);
    EXPECT_EQ(prefetcher.Pending(), s.pending);
    EXPECT_FALSE(prefetcher.IsIdle());
  }
  release.set();
  prefetcher.WaitIdle();
  prefetcher.Shutdown();
  EXPECT_EQ(loaded, (std::vector<std::string>{"hold", "b", "c", "d", "e", "f", "g", "h", "i"}));
}

}  // namespace
