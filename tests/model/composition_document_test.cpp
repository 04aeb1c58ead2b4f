#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

#include "image/bmp_codec.h"
#include "image/image.h"
#include "model/composition_document.h"
#include "tests/core/comma_locale.h"
#include "tests/model/document_fixture.h"

namespace {

using test::document_fixture;

struct WorkAreaCase {
  Span stored;
  int first, last;
  Span expected;
};

TEST(CompositionDocument, SetWorkAreaKeepsTheBoundThatWasNotMovedAndNeverEmpties) {
  const WorkAreaCase cases[] = {
      {{0, 5}, 5, 5, {4, 5}},    // the start moved onto the end
      {{0, 10}, 7, 3, {7, 8}},   // the end moved before the start
      {{2, 10}, -3, 0, {0, 1}},  // both below the frames
      {{0, 10}, 2, 99, {2, 20}}, // past the frame count
      {{3, 8}, 3, 8, {3, 8}},    // unchanged
  };
  for (const WorkAreaCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.first << ", " << c.last);
    document_fixture f;
    f.set_frames(20);
    f.document.SetWorkArea(c.stored.first, c.stored.last);
    f.forget();
    f.document.SetWorkArea(c.first, c.last);
    EXPECT_EQ(f.document.WorkArea(), c.expected);
    const bool changed = !(c.expected == c.stored);
    EXPECT_EQ(f.notified.size(), changed ? 1u : 0u);
    if (changed) {
      EXPECT_EQ(f.notified.front(), "WorkAreaChanged");
    }
    EXPECT_EQ(f.shell.calls_starting("RefreshPropertyEditor").size(), changed ? 1u : 0u);
  }
}

struct FrameCase {
  int frames;
  int stored;
  int requested;
  int expected;
  // What the current frame's change leaves the shown frame: on an empty document the new
  // current frame 0 clamps to -1 again.
  int shown_after_current;
};

TEST(CompositionDocument, CurrentAndShownFramesClampAndNotifyInOrder) {
  const FrameCase cases[] = {
      {10, 3, -7, 0, 0}, {10, 3, 12, 9, 9}, {10, 3, 5, 5, 5}, {10, 3, 3, 3, 3},
      {0, -1, -4, 0, -1},  // an empty document stores 0 for a negative frame
      {0, -1, 4, -1, -1},
  };
  for (const FrameCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.frames << " frames, " << c.stored << " -> " << c.requested);
    {
      document_fixture f;
      f.set_frames(c.frames);
      // An empty document's -1 is where set_frames leaves it.
      if (c.frames > 0) f.document.SetCurrentFrame(c.stored);
      f.forget();
      f.document.SetCurrentFrame(c.requested);
      EXPECT_EQ(f.document.CurrentFrame(), c.expected);
      EXPECT_EQ(f.document.ShownFrame(), c.shown_after_current);
      std::vector<std::string> order;
      if (c.shown_after_current != c.stored) order.push_back("ShownFrameChanged");
      if (c.expected != c.stored) order.push_back("CurrentFrameChanged");
      EXPECT_EQ(f.notified, order);
      // Playback stops first, always.
      ASSERT_FALSE(f.shell.calls.empty());
      EXPECT_EQ(f.shell.calls.front(), "StopPlayback");
    }
    for (const bool stop : {false, true}) {
      document_fixture f;
      f.set_frames(c.frames);
      // An empty document's -1 is where set_frames leaves it.
      if (c.frames > 0) f.document.SetCurrentFrame(c.stored);
      f.forget();
      f.document.SetShownFrame(c.requested, stop);
      EXPECT_EQ(f.document.ShownFrame(), c.expected);
      EXPECT_EQ(f.document.CurrentFrame(), c.stored);
      std::vector<std::string> calls;
      if (stop) calls.push_back("StopPlayback");
      if (c.expected != c.stored) calls.push_back("UpdateFrame(false)");
      EXPECT_EQ(f.shell.calls, calls);
      EXPECT_EQ(f.notified.size(), c.expected != c.stored ? 1u : 0u);
    }
  }
}

TEST(CompositionDocument, FrameTextsCountFromTheStartFrame) {
  document_fixture f;
  EXPECT_EQ(f.document.ShownFrameText(), " ");
  f.set_frames(10);
  f.document.SetStartFrame(100);
  EXPECT_EQ(f.document.ShownFrameText(), "100");
  f.document.SetCurrentFrameFromText("105");
  EXPECT_EQ(f.document.CurrentFrame(), 5);
  f.document.SetCurrentFrameFromText("x105");
  EXPECT_EQ(f.document.CurrentFrame(), 5);
}

// The start frame comes off without wrapping: the far ends of int clamp to the near ends.
TEST(CompositionDocument, TypedFramesAtTheEndsOfIntClampToTheComposition) {
  const struct {
    std::int32_t start;
    const char* text;
    int current;
  } cases[] = {
      {100, "-2147483648", 0}, {-5, "2147483647", 9}, {100, "99", 0}, {100, "100000", 9}, {100, "104", 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    document_fixture f;
    f.set_frames(10);
    f.document.SetStartFrame(c.start);
    f.document.SetCurrentFrame(5);
    f.document.SetCurrentFrameFromText(c.text);
    EXPECT_EQ(f.document.CurrentFrame(), c.current);
  }
}

// The frame typed is the number the text begins with, read in the classic locale: a German
// user's "1.005" is frame 1, not 1005 with a thousands separator.
TEST(CompositionDocument, ATypedFrameIsTheLeadingNumberInTheClassicLocale) {
  const test::comma_locale german;
  if (!german.active()) GTEST_SKIP() << test::comma_locale::missing;
  const struct {
    const char* text;
    int current;
  } cases[] = {{"1.005", 1}, {"7 frames", 7}, {"  3", 3}, {"+2", 2}, {"8x", 8}, {"", 5}, {"- 4", 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    document_fixture f;
    f.set_frames(10);
    f.document.SetCurrentFrame(5);
    f.document.SetCurrentFrameFromText(c.text);
    EXPECT_EQ(f.document.CurrentFrame(), c.current);
  }
}

TEST(CompositionDocument, ActiveSegmentAndSelectedOverlayExcludeEachOther) {
  document_fixture f;
  f.set_frames(20);
  for (int i = 0; i < 3; ++i) f.add_segment(5 + i, 0, 20);
  f.document.Overlay().frameFiles = {"overlay.png"};

  struct Step {
    const char* what;
    int activate;  // -2: select the overlay, -3: deselect it
    int active;
    bool selected;
    const char* panel;
  };
  const Step steps[] = {
      {"index past the end", 99, 2, false, "Segment Properties"},
      {"negative index", -5, 0, false, "Segment Properties"},
      {"select the overlay", -2, -1, true, "Overlay Properties"},
      {"activate a segment", 1, 1, false, "Segment Properties"},
      {"select the overlay again", -2, -1, true, "Overlay Properties"},
      {"deselect it", -3, -1, false, "Composition Properties"},
      {"deactivate nothing", -1, -1, false, "Composition Properties"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    if (s.activate == -2 || s.activate == -3) {
      f.document.SelectOverlay(s.activate == -2);
    } else {
      f.document.SetActiveSegment(s.activate);
    }
    EXPECT_EQ(f.document.ActiveSegment(), s.active);
    EXPECT_EQ(f.document.IsOverlaySelected(), s.selected);
    EXPECT_EQ(f.shell.panel_title, s.panel);
  }
}

// Only an index of 0 or more names a segment that was active: a list edit in progress marks
// the active index -2, which names none.
TEST(CompositionDocument, ActivatingAnotherSegmentEndsTheMaskEditingOfTheOneBefore) {
  struct Case {
    int before;
    bool edited;
    std::size_t ends;
  };
  for (const Case& c : {Case{0, true, 1}, Case{0, false, 0}, Case{-2, false, 0}, Case{-1, false, 0}}) {
    SCOPED_TRACE(c.before);
    document_fixture f;
    f.set_frames(20);
    f.add_segment(5, 0, 20);
    f.add_segment(6, 0, 20);
    f.document.SetActiveSegment(c.before);
    f.forget();
    if (c.edited) f.shell.mask_edited = &f.document.SegmentAt(0);
    f.document.SetActiveSegment(1);
    EXPECT_EQ(f.document.ActiveSegment(), 1);
    EXPECT_EQ(f.shell.calls_starting("EndMaskEditing").size(), c.ends);
    EXPECT_EQ(f.notified, std::vector<std::string>{"ActiveSegmentChanged"});
  }
}

TEST(CompositionDocument, AnOverlayWithoutFramesCannotBeSelected) {
  document_fixture f;
  f.set_frames(20);
  f.document.SelectOverlay(true);
  EXPECT_FALSE(f.document.IsOverlaySelected());
  EXPECT_TRUE(f.notified.empty());
}

// Image files of a sequence: only the first is read, so the others need not exist.
class SequenceFiles {
 public:
  // The process id keeps other runs of the suite sharing the temporary folder apart.
  explicit SequenceFiles(const std::string& name)
      : dir_(std::filesystem::path(testing::TempDir()) / (name + "_" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(dir_);
  }
  ~SequenceFiles() { std::filesystem::remove_all(dir_); }

  std::vector<std::string> numbered(int count, int first_number, int width, int height) {
    std::vector<std::string> files;
    for (int i = 0; i < count; ++i) {
      char name[32];
      std::snprintf(name, sizeof name, "shot%04d.bmp", first_number + i);
      files.push_back((dir_ / name).string());
    }
    img::image<img::bgra> image(static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height));
    write_bmp(files.front(), image, write_bmp24);
    return files;
  }
  std::string path(const std::string& name) const { return (dir_ / name).string(); }

 private:
  std::filesystem::path dir_;
};

struct SequenceCase {
  int files;
  int width, height;
  float inaccuracy;
  PixelAspectRatio aspect;
};

TEST(CompositionDocument, OpenSequenceTakesStartFrameSizeAspectAndCountsAsModified) {
  const SequenceCase cases[] = {
      {100, 720, 576, 0.0f, {768, 720}},
      {101, 720, 480, 0.3f, {648, 720}},
      {3, 33, 17, 0.0f, {1, 1}},
  };
  for (const SequenceCase& c : cases) {
    SCOPED_TRACE(c.files);
    SequenceFiles files("open_sequence");
    document_fixture f;
    f.document.OpenSequence(files.numbered(c.files, 10, c.width, c.height));
    CompositionDocument& d = f.document;
    EXPECT_EQ(d.FrameCount(), c.files);
    EXPECT_EQ(d.StartFrame(), 10);
    EXPECT_EQ(d.Framerate(), 50u);
    EXPECT_EQ(d.FrameSize(), (FrameSize{c.width, c.height}));
    EXPECT_EQ(d.PixelAspect().num, c.aspect.num);
    EXPECT_EQ(d.PixelAspect().den, c.aspect.den);
    EXPECT_EQ(d.ExportInaccuracy(), c.inaccuracy);
    EXPECT_EQ(d.CurrentFrame(), 0);
    EXPECT_EQ(d.ShownFrame(), 0);
    EXPECT_EQ(d.ShownFrameText(), "10");
    EXPECT_EQ(d.WorkArea(), (Span{0, c.files}));
    EXPECT_TRUE(d.IsModified());
    EXPECT_EQ(f.notified, std::vector<std::string>{"Reset"});
    EXPECT_EQ(f.shell.panel_title, "Composition Properties");
    EXPECT_TRUE(f.shell.operation_stack.empty());
  }
}

TEST(CompositionDocument, LoadSequenceKeepsAGivenPixelAspect) {
  SequenceFiles files("given_aspect");
  document_fixture f;
  f.document.LoadSequence(files.numbered(2, 0, 720, 576), 25, {4, 3}, -7);
  EXPECT_EQ(f.document.PixelAspect().num, 4);
  EXPECT_EQ(f.document.PixelAspect().den, 3u);
  EXPECT_EQ(f.document.Framerate(), 25u);
  EXPECT_EQ(f.document.StartFrame(), -7);
}

TEST(CompositionDocument, ASequenceThatCannotBeLoadedLeavesAnEmptyDocument) {
  SequenceFiles files("bad_sequence");
  const std::string missing = files.path("missing0001.bmp");
  struct Case {
    std::vector<std::string> list;
    std::string message;
  };
  const Case cases[] = {
      {{}, "no image files to load"},
      {{missing, files.path("missing0002.bmp")}, "could not read file: " + missing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    document_fixture f;
    f.document.Save(files.path("old.twp"));
    try {
      f.document.OpenSequence(c.list);
      ADD_FAILURE() << "no exception";
    } catch (const std::exception& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
    EXPECT_EQ(f.document.FrameCount(), 0);
    EXPECT_EQ(f.document.FrameSize(), (FrameSize{0, 0}));
    EXPECT_EQ(f.document.CurrentFrame(), -1);
    EXPECT_TRUE(f.document.ProjectPath().empty());
    EXPECT_FALSE(f.document.IsModified());
    EXPECT_EQ(f.shell.operation_stack, std::vector<std::string>{"loading sequence"});
    EXPECT_EQ(f.notified, (std::vector<std::string>{"Closed", "Cleared"}));
  }
}

TEST(CompositionDocument, ResetEmptiesTheDocumentAndTellsTheListener) {
  document_fixture f;
  f.set_frames(10);
  f.add_segment(3, 0, 10);
  f.document.Overlay().frameFiles = {"a.png", "b.png"};
  f.document.SelectOverlay(true);
  f.notified.clear();
  f.document.Reset();
  EXPECT_EQ(f.document.SegmentCount(), 0);
  EXPECT_EQ(f.document.FrameCount(), 0);
  EXPECT_TRUE(f.document.Overlay().IsEmpty());
  EXPECT_FALSE(f.document.IsOverlaySelected());
  EXPECT_EQ(f.notified, (std::vector<std::string>{"Closed", "Cleared"}));
  EXPECT_EQ(f.shell.panel_title, "Property Editor");
}

// A shell that tells, from the document's destructor, whether it is still there when the last
// segment forgets its mask.
class watched_shell final : public test::fake_shell {
 public:
  explicit watched_shell(bool& alive, int& forgets_while_alive) : alive_(alive), forgets_(forgets_while_alive) {
    alive_ = true;
  }
  ~watched_shell() override { alive_ = false; }
  void ForgetMask(const img::bitmask& mask) override {
    if (alive_) ++forgets_;
    fake_shell::ForgetMask(mask);
  }

 private:
  bool& alive_;
  int& forgets_;
};

TEST(CompositionDocument, SegmentsAndTheUndoQueueGoBeforeTheShell) {
  bool alive = false;
  int forgets = 0;
  const DocumentShellFactory previous = SetDocumentShellFactory(
      [&](CompositionDocument&) { return std::make_unique<watched_shell>(alive, forgets); });
  {
    CompositionDocument document;
    document.StoredFrameFiles().assign(10, "f.bmp");
    document.InsertSegment(0, std::make_unique<TWSegment>(&document, 2));
    document.InsertSegment(1, std::make_unique<TWSegment>(&document, 4));
    // An action that owns a segment out of the list, as a deleting action does.
    struct holding_action : Action {
      std::unique_ptr<TWSegment> held;
      bool Do() override { return true; }
      void Undo() override {}
      std::string Name() override { return "Hold"; }
    };
    auto action = std::make_unique<holding_action>();
    action->held = document.RemoveSegment(1);
    ASSERT_TRUE(document.Execute(action.release()));
  }
  SetDocumentShellFactory(previous);
  EXPECT_FALSE(alive);
  EXPECT_EQ(forgets, 2);
}

}  // namespace
