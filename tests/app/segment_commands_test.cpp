// The Segment menu's commands and the Delete key in the started application.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/command_ids.h"
#include "app/main_frame.h"
#include "app/view/tw_view.h"
#include "image/bmp_codec.h"
#include "image/mask_file.h"
#include "model/composition_document.h"
#include "model/segment_messages.h"
#include "platform/ui/accelerator.h"
#include "platform/ui/command.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/input.h"
#include "platform/ui/popup_menu.h"
#include "tests/platform/ui/harness/test.h"
#include "tests/app/app_runner.h"
#include "tests/model/state_processor.h"

namespace {

using namespace app_testing;
using ui::test::CaptionIs;
using ui::test::TextContains;

// A mask whose bit (x, y) is set where x + y is even.
img::bitmask checkers(std::uint32_t width, std::uint32_t height) {
  img::bitmask mask(width, height, 4);
  mask.fill(false);
  for (std::uint32_t y = 0; y < height; ++y)
    for (std::uint32_t x = 0; x < width; ++x) mask.set(x, y, (x + y) % 2 == 0);
  return mask;
}

bool same_bits(const img::bitmask& a, const img::bitmask& b) {
  if (a.width != b.width || a.height != b.height) return false;
  for (std::uint32_t y = 0; y < a.height; ++y)
    for (std::uint32_t x = 0; x < a.width; ++x)
      if (a.get(x, y) != b.get(x, y)) return false;
  return true;
}

struct SegmentCommands : footage_fixture {
  // A project of three 8 by 6 frames.
  void load(Tarnwick& app) const { load_plates(app, 3); }
  std::string mask_file(const std::string& name, const img::bitmask& mask) const {
    write_binary_file(file(name), mask, write_mask_bmp);
    return file(name);
  }
};

TEST_F(SegmentCommands, EachCommandIsEnabledByTheActiveSegmentsStateAndSpans) {
  const struct {
    const char* name;
    bool active;
    SegmentState state;
    Span time, data;
    bool process, cancel, trim, import_mask, export_mask, process_all, cancel_all;
  } cases[] = {
      {"none active, not computed", false, SegmentState::Idle, {0, 3}, {1, 1}, false, false, false, false, false, true,
       false},
      {"idle, not computed", true, SegmentState::Idle, {0, 3}, {1, 1}, true, false, false, true, true, true, false},
      {"idle, computed", true, SegmentState::Idle, {0, 3}, {0, 3}, false, false, false, true, true, false, false},
      {"idle, data beyond", true, SegmentState::Idle, {1, 2}, {0, 3}, false, false, true, true, true, false, false},
      {"queued", true, SegmentState::Queued, {0, 3}, {1, 1}, false, true, false, false, true, false, true},
      {"tracking backward, data beyond", true, SegmentState::TrackingBackward, {1, 2}, {0, 3}, false, true, false,
       false, true, false, true},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    ui::test::Reset();
    Tarnwick app(cache);
    run_app(app, {}, [&](Tarnwick& running) {
      load(running);
      CompositionDocument& document = *running.document();
      command(running, ID_NEW_SEGMENT);
      ASSERT_EQ(document.SegmentCount(), 1);
      TWSegment& segment = document.SegmentAt(0);
      segment.SetTimeSpan(k.time.first, k.time.last);
      segment.SetDataSpan(k.data.first, k.data.last);
      segment.SetQueued(k.state);
      document.SetActiveSegment(k.active ? 0 : -1);
      EXPECT_EQ(enabled(running, ID_PROCESS), k.process);
      EXPECT_EQ(enabled(running, ID_CANCEL), k.cancel);
      EXPECT_EQ(enabled(running, ID_TRIM), k.trim);
      EXPECT_EQ(enabled(running, ID_IMPORT_MASK), k.import_mask);
      EXPECT_EQ(enabled(running, ID_EXPORT_MASK), k.export_mask);
      EXPECT_EQ(enabled(running, ID_PROCESS_ALL), k.process_all);
      EXPECT_EQ(enabled(running, ID_CANCEL_ALL), k.cancel_all);
      EXPECT_EQ(enabled(running, ID_EDIT_CLEAR), k.active);
      segment.SetQueued(SegmentState::Idle);
    });
  }
}

TEST_F(SegmentCommands, ActivatingFromNoneTakesTheTopRowDownwardsAndTheBottomRowUpwards) {
  Tarnwick app(cache);
  run_app(app, {}, [&](Tarnwick& running) {
    load(running);
    CompositionDocument& document = *running.document();
    for (int i = 0; i < 3; ++i) command(running, ID_NEW_SEGMENT);
    ASSERT_EQ(document.SegmentCount(), 3);
    document.SetActiveSegment(-1);
    command(running, ID_ACTIVATE_BELOW);
    EXPECT_EQ(document.ActiveSegment(), 0);
    document.SetActiveSegment(-1);
    command(running, ID_ACTIVATE_ABOVE);
    EXPECT_EQ(document.ActiveSegment(), 2);
    EXPECT_FALSE(enabled(running, ID_ACTIVATE_BELOW));
    command(running, ID_ACTIVATE_ABOVE);
    EXPECT_EQ(document.ActiveSegment(), 1);
  });
}

TEST_F(SegmentCommands, AnImportedMaskIsFittedToTheCompositionAfterTheQuestionsItNeeds) {
  const img::bitmask large = checkers(12, 9), small = checkers(4, 3);
  img::bitmask clear(8, 6, 4);
  clear.fill(false);
  img::bitmask large_fitted(8, 6, 4), small_padded(8, 6, 4);
  large_fitted.fill(false);
  small_padded.fill(false);
  for (std::uint32_t y = 0; y < 6; ++y)
    for (std::uint32_t x = 0; x < 8; ++x) {
      large_fitted.set(x, y, large.get(x, y));
      small_padded.set(x, y, x < 4 && y < 3 && small.get(x, y));
    }
  const struct {
    const char* name;
    const img::bitmask* mask;
    std::vector<std::pair<std::string, int>> questions;
    const img::bitmask* result;  // null: the mask is unchanged
  } cases[] = {
      {"all black", &clear, {{"contains no white pixels", ui::IDOK}}, &clear},
      {"all black, Cancel", &clear, {{"contains no white pixels", ui::IDCANCEL}}, nullptr},
      {"larger", &large, {{"differ from composition dimensions", ui::IDOK}}, &large_fitted},
      {"smaller", &small, {{"differ from composition dimensions", ui::IDOK}}, &small_padded},
      {"smaller, Cancel", &small, {{"differ from composition dimensions", ui::IDCANCEL}}, nullptr},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    ui::test::Reset();
    Tarnwick app(cache);
    run_app(app, {}, [&](Tarnwick& running) {
      load(running);
      command(running, ID_NEW_SEGMENT);
      TWSegment& segment = running.document()->SegmentAt(0);
      img::bitmask before;
      before.assign(segment.Mask());
      const std::string path = mask_file("odd % name %s.bmp", *k.mask);
      ui::test::ExpectFileDialog(CaptionIs("Import Mask"), named(path));
      for (const auto& [text, answer] : k.questions)
        ui::test::ExpectPrompt(TextContains("itmap (" + path + ")"), [&, text = text, answer = answer](const auto& p) {
          EXPECT_NE(p.text.find(text), std::string::npos) << p.text;
          return answer;
        });
      command(running, ID_IMPORT_MASK);
      EXPECT_TRUE(ui::test::AllPromptsCame());
      EXPECT_TRUE(same_bits(segment.Mask(), k.result != nullptr ? *k.result : before));
      EXPECT_TRUE(running.operations().names().empty());
    });
  }
}

TEST_F(SegmentCommands, AnExportedMaskImportsAsTheSameBitsAndReadsAsATwoColourBitmap) {
  Tarnwick app(cache);
  run_app(app, {}, [&](Tarnwick& running) {
    load(running);
    command(running, ID_NEW_SEGMENT);
    TWSegment& segment = running.document()->SegmentAt(0);
    segment.Interface().SetMask(checkers(8, 6));
    ui::test::ExpectFileDialog(CaptionIs("Export Mask"), named(file("mask.bmp")));
    command(running, ID_EXPORT_MASK);
    segment.Interface().SetMask(img::bitmask(8, 6, 4));
    ui::test::ExpectFileDialog(CaptionIs("Import Mask"), named(file("mask.bmp")));
    command(running, ID_IMPORT_MASK);
    EXPECT_TRUE(same_bits(segment.Mask(), checkers(8, 6)));
    // Mode "1" only for a palette of black then white; a set bit reads as white.
    const std::string check = "/usr/bin/python3 -c \"from PIL import Image; i = Image.open('" + file("mask.bmp") +
                              "'); assert i.mode == '1' and i.getpixel((0, 0)) == 255 and i.getpixel((1, 0)) == 0, "
                              "i.mode\"";
    EXPECT_EQ(std::system(check.c_str()), 0);
    EXPECT_TRUE(error_boxes().empty());
  });
}

TEST_F(SegmentCommands, ClearDeletesTheActiveSegmentOrElseTheSelectedOverlayAndUndoBringsItBack) {
  Tarnwick app(cache);
  run_app(app, {}, [&](Tarnwick& running) {
    load(running);
    CompositionDocument& document = *running.document();
    command(running, ID_NEW_SEGMENT);
    ASSERT_GE(document.ActiveSegment(), 0);
    command(running, ID_EDIT_CLEAR);
    EXPECT_EQ(document.SegmentCount(), 0);
    ui::test::ExpectPrompt(TextContains("Still overlay imported."), ui::IDOK);
    running.ImportOverlayFiles({file("plate0002.bmp")});
    document.SelectOverlay(true);
    command(running, ID_EDIT_CLEAR);
    EXPECT_TRUE(document.Overlay().IsEmpty());
    command(running, ID_EDIT_UNDO);
    EXPECT_EQ(document.Overlay().frameFiles, std::vector<std::string>{file("plate0002.bmp")});
  });
}

// The keys as the user presses them over the main window, through its accelerator table.
TEST_F(SegmentCommands, CtrlShiftNCtrlZAndCtrlSReachTheirCommandsFromTheKeyboard) {
  Tarnwick app(cache);
  run_app(app, {}, [&](Tarnwick& running) {
    load(running);
    CompositionDocument& document = *running.document();
    const auto press = [](std::initializer_list<unsigned> keys) {
      for (unsigned key : keys) ui::test::KeyDown(key);
      for (auto key = std::rbegin(keys); key != std::rend(keys); ++key) ui::test::KeyUp(*key);
      ui::test::Flush();
    };
    running.GetMainFrame()->SetFocus();
    press({ui::VK_SHIFT, ui::VK_CONTROL, 'N'});
    ASSERT_EQ(document.SegmentCount(), 1);
    press({ui::VK_CONTROL, 'Z'});
    EXPECT_EQ(document.SegmentCount(), 0);
    ui::test::ExpectFileDialog(CaptionIs("Save Project As"), named(file("keys.twp")));
    press({ui::VK_CONTROL, 'S'});
    EXPECT_TRUE(std::filesystem::exists(file("keys.twp")));
    EXPECT_FALSE(document.IsModified());
  });
}

// Keys as a user's keyboard gives them, through Qt into the real main window.
TEST_F(SegmentCommands, EnterEscDelCtrlZAndCtrlSFromQtKeysOnTheMainWindow) {
  test::state_processor processor;
  Tarnwick app(cache);
  run_app(app, {}, [&](Tarnwick& running) {
    load(running);
    CompositionDocument& document = *running.document();
    command(running, ID_NEW_SEGMENT);
    document.SegmentAt(0).Interface().SetMask(checkers(8, 6));
    running.GetMainFrame()->SetFocus();
    const ui::window_id frame = running.GetMainFrame()->id();
    const auto key = [frame](unsigned vk, unsigned flags = 0) {
      ui::test::PressKey(frame, vk, flags);
      ui::test::Flush();
    };
    key(ui::VK_RETURN);
    EXPECT_EQ(document.SegmentAt(0).State(), SegmentState::Queued);
    key(ui::VK_ESCAPE);
    EXPECT_EQ(document.SegmentAt(0).State(), SegmentState::Idle);
    key(ui::VK_DELETE);
    EXPECT_EQ(document.SegmentCount(), 0);
    key('Z', ui::FCONTROL);
    EXPECT_EQ(document.SegmentCount(), 1);
    ui::test::ExpectFileDialog(CaptionIs("Save Project As"), named(file("keys.twp")));
    key('S', ui::FCONTROL);
    EXPECT_TRUE(std::filesystem::exists(file("keys.twp")));
    EXPECT_FALSE(document.IsModified());
  });
}

TEST_F(SegmentCommands, ProcessWithAutoFollowWarnsOfAnEmptyMaskAndStillFollows) {
  Tarnwick app(cache);
  run_app(app, {}, [&](Tarnwick& running) {
    load(running);
    command(running, ID_NEW_SEGMENT);
    running.GetMainFrame()->view().SetAutoFollow(true);
    ui::test::ExpectPrompt(TextContains("Segment mask is empty."), ui::IDOK);
    command(running, ID_PROCESS);
    EXPECT_TRUE(ui::test::AllPromptsCame());
    EXPECT_EQ(running.GetMainFrame()->view().GetPlayMode(), TWView::Follow);
    EXPECT_EQ(running.document()->SegmentAt(0).State(), SegmentState::Idle);
  });
}

// The tracking thread's messages, as the follow mode serves them.
TEST_F(SegmentCommands, InFollowModeComputedFramesAreShownAndTheLastBecomesCurrentWhenNothingIsQueued) {
  Tarnwick app(cache);
  run_app(app, {}, [&](Tarnwick& running) {
    load(running);
    CompositionDocument& document = *running.document();
    command(running, ID_NEW_SEGMENT);
    command(running, ID_NEW_SEGMENT);
    TWView& view = running.GetMainFrame()->view();
    view.SetPlayMode(TWView::Follow);
    TWSegment& tracked = document.SegmentAt(0);
    ui::test::Hold(view.merger().idle_event());
    PostToMainWindow(new SegmentDataSpanMessage(tracked, 0, 2, 1));
    ui::test::Flush();
    EXPECT_EQ(view.Followed(), &tracked);
    EXPECT_EQ(document.ShownFrame(), 1);
    EXPECT_TRUE(document.IsModified());
    // Another segment still queued: follow mode goes on.
    document.SegmentAt(1).SetQueued(SegmentState::Queued);
    PostToMainWindow(new SegmentStatusMessage(tracked, SegmentState::Idle));
    ui::test::Flush();
    EXPECT_EQ(view.Followed(), nullptr);
    EXPECT_EQ(view.GetPlayMode(), TWView::Follow);
    document.SegmentAt(1).SetQueued(SegmentState::Idle);
    PostToMainWindow(new SegmentStatusMessage(tracked, SegmentState::Idle));
    ui::test::Flush();
    EXPECT_EQ(document.CurrentFrame(), 1);
    EXPECT_NE(view.GetPlayMode(), TWView::Follow);
  });
}

// A frame computed while the compositor is busy is skipped: the UI thread never waits for it,
// and the next one computed while it is idle is shown.
TEST_F(SegmentCommands, InFollowModeAFrameComputedWhileTheMergerIsBusyIsSkipped) {
  Tarnwick app(cache);
  run_app(app, {}, [&](Tarnwick& running) {
    load(running);
    CompositionDocument& document = *running.document();
    command(running, ID_NEW_SEGMENT);
    TWView& view = running.GetMainFrame()->view();
    view.SetPlayMode(TWView::Follow);
    TWSegment& tracked = document.SegmentAt(0);
    ASSERT_TRUE(ui::test::Hold(view.merger().idle_event()));
    ASSERT_EQ(document.ShownFrame(), 0);
    view.merger().idle_event().reset();  // as while it composes
    PostToMainWindow(new SegmentDataSpanMessage(tracked, 0, 2, 1));
    ui::test::Flush();
    EXPECT_EQ(view.Followed(), &tracked);
    EXPECT_EQ(document.ShownFrame(), 0) << "skipped";
    view.merger().idle_event().set();
    PostToMainWindow(new SegmentDataSpanMessage(tracked, 0, 3, 2));
    ui::test::Flush();
    EXPECT_EQ(document.ShownFrame(), 2);
    PostToMainWindow(new SegmentStatusMessage(tracked, SegmentState::Idle));
    ui::test::Flush();
    EXPECT_EQ(document.CurrentFrame(), 2);
  });
}

// Follow chosen while no segment is active: the view shows the tint of the segment it follows
// at once, not the one the frame's map gives.
TEST_F(SegmentCommands, FollowWithoutAnActiveSegmentShowsTheFollowedSegmentsTintAtOnce) {
  test::state_processor processor;
  Tarnwick app(cache);
  run_app(app, {}, [&](Tarnwick& running) {
    load(running);
    CompositionDocument& document = *running.document();
    command(running, ID_NEW_SEGMENT);
    command(running, ID_NEW_SEGMENT);
    document.SetActiveSegment(-1);
    TWView& view = running.GetMainFrame()->view();
    // The second segment is tracked; the frame's map gives the first, which spans it too.
    PostToMainWindow(new SegmentDataSpanMessage(document.SegmentAt(1), 0, 3, 0));
    ui::test::Flush();
    view.merger().WaitIdle();
    ASSERT_EQ(view.Followed(), &document.SegmentAt(1));
    ASSERT_EQ(view.BuildRequest(document.ShownFrame()).MaskImage, &document.SegmentAt(0).Mask());
    processor.IdleEvent().reset();  // tracking runs
    command(running, ID_FOLLOW);
    ASSERT_EQ(view.GetPlayMode(), TWView::Follow);
    view.merger().WaitIdle();
    ui::test::Flush();
    const MergeDetails following = view.BuildRequest(document.ShownFrame());
    EXPECT_EQ(following.MaskImage, &document.SegmentAt(1).Mask());
    EXPECT_TRUE(view.displayed().Shows(following));
    processor.IdleEvent().set();
  });
}

// A deleted segment's messages find no segment: the view, the frames and the saved state stay.
TEST_F(SegmentCommands, InFollowModeMessagesOfADeletedSegmentChangeNothing) {
  Tarnwick app(cache);
  run_app(app, {}, [&](Tarnwick& running) {
    load(running);
    CompositionDocument& document = *running.document();
    command(running, ID_NEW_SEGMENT);
    command(running, ID_NEW_SEGMENT);
    const TWSegment& gone = document.SegmentAt(0);
    const Span untouched = document.SegmentAt(1).DataSpan();
    command(running, ID_EDIT_CLEAR);
    ASSERT_EQ(document.SegmentCount(), 1);
    ui::test::ExpectFileDialog(CaptionIs("Save Project As"), named(file("deleted.twp")));
    command(running, ID_FILE_SAVE);
    ASSERT_FALSE(document.IsModified());
    TWView& view = running.GetMainFrame()->view();
    view.SetPlayMode(TWView::Follow);
    ASSERT_TRUE(ui::test::Hold(view.merger().idle_event()));
    PostToMainWindow(new SegmentDataSpanMessage(gone, 0, 3, 2));
    PostToMainWindow(new SegmentStatusMessage(gone, SegmentState::Idle));
    ui::test::Flush();
    EXPECT_EQ(view.Followed(), nullptr);
    EXPECT_EQ(view.GetPlayMode(), TWView::Follow);
    EXPECT_EQ(document.ShownFrame(), 0);
    EXPECT_EQ(document.CurrentFrame(), 0);
    EXPECT_EQ(document.SegmentAt(0).DataSpan(), untouched);
    EXPECT_FALSE(document.IsModified());
  });
}

}  // namespace
