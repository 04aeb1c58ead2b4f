#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "model/composition_document.h"
#include "model/tw_action_queue.h"
#include "tests/model/document_fixture.h"

namespace {

using test::document_fixture;
using Names = std::vector<std::string>;

std::string Text(Span s) { return std::to_string(s.first) + "," + std::to_string(s.last); }

struct ValueCase {
  const char* title;
  std::function<bool(TWCompInterface&)> request;
  std::function<std::string(const CompositionDocument&)> read;
  bool recorded;
  std::string before, after;
  Names notified;
};

// Each setter on a loaded composition of 20 frames: the step's name in the Undo menu, the value
// after Do, Undo and Redo, and what the listener heard of Do.
TEST(CompositionInterface, ValueSettersAreUndoableStepsAndOnlyTimeSettingsNotify) {
  const auto start = [](const CompositionDocument& d) { return std::to_string(d.StartFrame()); };
  const auto area = [](const CompositionDocument& d) { return Text(d.WorkArea()); };
  const auto rate = [](const CompositionDocument& d) { return std::to_string(d.Framerate()); };
  const auto aspect = [](const CompositionDocument& d) {
    return std::to_string(d.PixelAspect().num) + ":" + std::to_string(d.PixelAspect().den);
  };
  const auto inaccuracy = [](const CompositionDocument& d) {
    std::ostringstream out;
    out << d.ExportInaccuracy();
    return out.str();
  };
  const auto task = [](const CompositionDocument& d) { return std::to_string(static_cast<int>(d.Task())); };
  const auto model = [](const CompositionDocument& d) { return std::to_string(static_cast<int>(d.ExportModel())); };
  const ValueCase cases[] = {
      {"Change Start Frame", [](TWCompInterface& c) { return c.SetStartFrame(7); }, start, true, "0", "7",
       {"StartFrameChanged"}},
      {"", [](TWCompInterface& c) { return c.SetStartFrame(0); }, start, false, "0", "0", {}},
      {"Change Work Area", [](TWCompInterface& c) { return c.SetWorkArea({2, 9}); }, area, true, "0,20", "2,9",
       {"WorkAreaChanged"}},
      // Limited back to the stored area.
      {"", [](TWCompInterface& c) { return c.SetWorkArea({-4, 30}); }, area, false, "0,20", "0,20", {}},
      {"Change Framerate", [](TWCompInterface& c) { return c.SetFramerate(25); }, rate, true, "50", "25", {}},
      {"Change Pixel Aspect Ratio", [](TWCompInterface& c) { return c.SetPixelAspect({768, 720}); }, aspect, true,
       "1:1", "768:720", {}},
      // The same proportion is no change, although it is stored.
      {"", [](TWCompInterface& c) { return c.SetPixelAspect({2, 2}); }, aspect, false, "1:1", "2:2", {}},
      // A width or height of 0 is refused: 0:0 would even equal every ratio.
      {"", [](TWCompInterface& c) { return c.SetPixelAspect({4, 0}); }, aspect, false, "1:1", "1:1", {}},
      {"", [](TWCompInterface& c) { return c.SetPixelAspect({0, 0}); }, aspect, false, "1:1", "1:1", {}},
      {"", [](TWCompInterface& c) { return c.SetPixelAspect({-3, 2}); }, aspect, false, "1:1", "1:1", {}},
      {"Change Export Inaccuracy", [](TWCompInterface& c) { return c.SetExportInaccuracy(12.5f); }, inaccuracy, true,
       "0", "10", {}},
      {"", [](TWCompInterface& c) { return c.SetExportInaccuracy(-1); }, inaccuracy, false, "0", "0", {}},
      {"Change Task", [](TWCompInterface& c) { return c.SetTask(TaskType::MotionCompensation); }, task, true, "0",
       "1", {}},
      {"Change Export Model", [](TWCompInterface& c) { return c.SetExportModel(ExportModel::CornerPin); }, model,
       true, "0", "7", {}},
  };
  for (const ValueCase& c : cases) {
    SCOPED_TRACE(c.title);
    document_fixture f;
    f.set_frames(20);
    TWCompInterface& composition = f.document.CompositionInterface();
    ASSERT_EQ(c.read(f.document), c.before);
    EXPECT_EQ(c.request(composition), c.recorded);
    EXPECT_EQ(c.read(f.document), c.after);
    EXPECT_EQ(f.notified, c.notified);
    if (!c.recorded) {
      EXPECT_EQ(UndoWatchItems(f.document.UndoQueue()), Names{"(Empty)"});
      continue;
    }
    EXPECT_EQ(UndoWatchItems(f.document.UndoQueue()), Names{c.title});
    f.document.UndoQueue().Undo();
    EXPECT_EQ(c.read(f.document), c.before);
    f.document.UndoQueue().Redo();
    EXPECT_EQ(c.read(f.document), c.after);
  }
}

TEST(CompositionInterface, InaccuracyAboveTheLimitTwiceIsOneStep) {
  document_fixture f;
  f.set_frames(20);
  f.document.SetExportInaccuracy(0.3f);
  TWCompInterface& composition = f.document.CompositionInterface();
  EXPECT_TRUE(composition.SetExportInaccuracy(12.5f));
  EXPECT_FALSE(composition.SetExportInaccuracy(12.5f));
  EXPECT_EQ(f.document.ExportInaccuracy(), 10.0f);
  EXPECT_EQ(UndoWatchItems(f.document.UndoQueue()), Names{"Change Export Inaccuracy"});
}

TEST(CompositionInterface, GettersReadTheDocumentAndANullListenerHearsNothing) {
  document_fixture f;
  TWCompInterface& composition = f.document.CompositionInterface();
  EXPECT_TRUE(composition.IsEmpty());
  f.set_frames(20);
  f.add_segment(3, 0, 10);
  EXPECT_FALSE(composition.IsEmpty());
  EXPECT_EQ(composition.Length(), 20);
  EXPECT_EQ(composition.SegmentCount(), 1);
  EXPECT_EQ(composition.Segment(0), &f.document.SegmentAt(0).Interface());
  EXPECT_EQ(composition.Overlay(), &f.document.Overlay().Interface());
  composition.SetActiveSegment(0);
  EXPECT_EQ(composition.ActiveSegment(), 0);
  EXPECT_EQ(f.notified, Names{"ActiveSegmentChanged"});
  f.forget();
  composition.SetEventListener(nullptr);
  composition.SetStartFrame(4);
  composition.SetShownFrame(5);
  EXPECT_TRUE(f.notified.empty());
  EXPECT_EQ(composition.ShownFrame(), 5);
}

}  // namespace
