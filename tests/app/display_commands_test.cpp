// The Display menu, Loop and Frame Rate, and the overlay defaults in the started application.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/command_ids.h"
#include "app/display_commands.h"
#include "app/main_frame.h"
#include "app/preferences.h"
#include "app/profile.h"
#include "app/view/display_color.h"
#include "app/view/tw_view.h"
#include "image/bmp_codec.h"
#include "model/composition_document.h"
#include "platform/ui/prompter.h"
#include "platform/ui/sys_color.h"
#include "tests/platform/ui/harness/test.h"
#include "tests/app/app_runner.h"

namespace {

using namespace app_testing;

constexpr img::bgra black{0, 0, 0, 0}, blue{255, 0, 0, 0}, green{0, 255, 0, 0}, red{0, 0, 255, 0},
    white{255, 255, 255, 0};

struct DisplayCommands : footage_fixture {
  // Three 8 by 6 frames, the first on screen, and one segment, active and idle.
  void load(Tarnwick& app) const {
    load_plates(app, 3);
    app.document()->SetShownFrame(0, true);
    command(app, ID_NEW_SEGMENT);
  }
  // A still overlay of 4 by 3 pixels, smaller than the frames so that its alignment shows.
  void load_overlay(Tarnwick& app) const {
    write_bmp(file("still.bmp"), img::image<img::bgra>(4, 3), write_bmp32);
    ui::test::ExpectPrompt(ui::test::TextContains("Still overlay imported."), ui::IDOK);
    app.ImportOverlayFiles({file("still.bmp")});
  }
  // A run of its own, with `load` done before `work`.
  void run_loaded(const std::function<void(Tarnwick&)>& work) {
    ui::test::Reset();
    Tarnwick app(cache);
    run_app(app, {}, [&](Tarnwick& running) {
      load(running);
      work(running);
    });
  }
  static TWView& view(Tarnwick& app) { return app.GetMainFrame()->view(); }
  static ui::CommandState update(Tarnwick& app, unsigned id, bool as_menu_item) {
    const std::unique_ptr<ui::CmdUI> element =
        as_menu_item ? std::make_unique<menu_item>(id) : std::make_unique<ui::CmdUI>(id);
    element->DoUpdate(*app.GetMainFrame(), true);
    return {element->enabled(), element->check(), element->radio(), element->text()};
  }
  // The ids among `ids` whose element shows the radio mark.
  static std::vector<unsigned> marked(Tarnwick& app, std::initializer_list<unsigned> ids) {
    std::vector<unsigned> found;
    for (unsigned id : ids)
      if (update(app, id, true).radio) found.push_back(id);
    return found;
  }
  // Whether the view last asked for the frame with its settings as they are now, in every
  // field (some, as the interpolation of an untransformed frame, compose to the same frame),
  // and shows it.
  static bool shows_current_settings(Tarnwick& app) {
    TWView& v = view(app);
    v.merger().WaitIdle();
    ui::test::Flush();
    const MergeDetails request = v.BuildRequest(app.document()->ShownFrame());
    return v.merger().QueueIfNew(request) == Merger::Handover::current && v.displayed().Shows(request);
  }
};

const std::initializer_list<unsigned> background_ids = {ID_BACKGROUND_SYSTEM, ID_BACKGROUND_BLACK, ID_BACKGROUND_BLUE,
                                                        ID_BACKGROUND_GREEN,  ID_BACKGROUND_RED,   ID_BACKGROUND_WHITE,
                                                        ID_BACKGROUND_CUSTOM};
const std::initializer_list<unsigned> mask_colour_ids = {ID_MASK_COLOR_BLACK, ID_MASK_COLOR_BLUE,  ID_MASK_COLOR_GREEN,
                                                         ID_MASK_COLOR_RED,   ID_MASK_COLOR_WHITE, ID_MASK_COLOR_CUSTOM};
const std::initializer_list<unsigned> mask_opacity_ids = {ID_MASK_OPACITY_10, ID_MASK_OPACITY_25, ID_MASK_OPACITY_50,
                                                          ID_MASK_OPACITY_75, ID_MASK_OPACITY_100};
const std::initializer_list<unsigned> overlay_opacity_ids = {ID_OVERLAY_OPACITY_10, ID_OVERLAY_OPACITY_25,
                                                             ID_OVERLAY_OPACITY_50, ID_OVERLAY_OPACITY_75,
                                                             ID_OVERLAY_OPACITY_100};

// Each element in five situations: an empty composition; frames; frames and an overlay; each of
// the last two while a mask is edited. Every setting is away from its default, so that a mark
// read from the wrong field shows. Each column has one character a situation, in that order.
TEST_F(DisplayCommands, EachElementIsEnabledMarkedAndCaptionedByTheSituation) {
  const struct {
    const char* name;
    bool frames, overlay, editing;
  } situations[] = {
      {"empty", false, false, false},
      {"frames", true, false, false},
      {"frames and overlay", true, true, false},
      {"frames, editing", true, false, true},
      {"frames and overlay, editing", true, true, true},
  };
  static constexpr const char* all = "11111";
  static constexpr const char* none = "00000";
  static constexpr const char* frames = "01111";
  static constexpr const char* overlay = "00101";
  const struct {
    unsigned id;
    const char *enabled, *check, *radio;
    const char* caption;  // for an element that is not a menu item
    const char* captioned = all;
  } rows[] = {
      {ID_DISPLAY_PREVIEW, frames, none, "11100", "Preview"},
      {ID_DISPLAY_EDIT_MASK, frames, none, "00011", "Edit Mask (M)"},
      {ID_DISPLAY_EDIT_OVERLAY, none, none, none, "Edit Overlay"},
      {ID_TOGGLE_UNDERLAY, frames, none, none, "Toggle Underlay"},
      {ID_TOGGLE_OVERLAY, overlay, all, none, "Toggle Overlay"},
      {ID_TOGGLE_MASK, "01100", "00011", none, "Toggle Mask", "11100"},
      {ID_INVERSE_MASK, frames, all, none, nullptr, none},
      {ID_BACKGROUND_SYSTEM, frames, none, none, nullptr, none},
      {ID_BACKGROUND_BLACK, frames, none, none, nullptr, none},
      {ID_BACKGROUND_BLUE, frames, none, none, nullptr, none},
      {ID_BACKGROUND_GREEN, frames, none, none, nullptr, none},
      {ID_BACKGROUND_RED, frames, none, all, nullptr, none},
      {ID_BACKGROUND_WHITE, frames, none, none, nullptr, none},
      {ID_BACKGROUND_CUSTOM, frames, none, none, nullptr, none},
      {ID_OVERLAY_OPACITY_10, overlay, none, none, nullptr, none},
      {ID_OVERLAY_OPACITY_25, overlay, none, all, nullptr, none},
      {ID_OVERLAY_OPACITY_50, overlay, none, none, nullptr, none},
      {ID_OVERLAY_OPACITY_75, overlay, none, none, nullptr, none},
      {ID_OVERLAY_OPACITY_100, overlay, none, none, nullptr, none},
      {ID_MASK_COLOR_BLACK, frames, none, none, nullptr, none},
      {ID_MASK_COLOR_BLUE, frames, none, none, nullptr, none},
      {ID_MASK_COLOR_GREEN, frames, none, all, nullptr, none},
      {ID_MASK_COLOR_RED, frames, none, none, nullptr, none},
      {ID_MASK_COLOR_WHITE, frames, none, none, nullptr, none},
      {ID_MASK_COLOR_CUSTOM, frames, none, none, nullptr, none},
      {ID_MASK_OPACITY_10, frames, none, none, nullptr, none},
      {ID_MASK_OPACITY_25, frames, none, none, nullptr, none},
      {ID_MASK_OPACITY_50, frames, none, none, nullptr, none},
      {ID_MASK_OPACITY_75, frames, none, all, nullptr, none},
      {ID_MASK_OPACITY_100, frames, none, none, nullptr, none},
      {ID_INTERPOLATION_NEAREST, frames, none, all, nullptr, none},
      {ID_INTERPOLATION_BILINEAR, frames, none, none, nullptr, none},
      {ID_TIME_LOOP, frames, none, none, "Loop"},
      {ID_FRAME_RATE_10, frames, none, none, nullptr, none},
      {ID_FRAME_RATE_25, frames, none, none, nullptr, none},
      {ID_FRAME_RATE_30, frames, none, all, nullptr, none},
      {ID_FRAME_RATE_50, frames, none, none, nullptr, none},
      {ID_ALIGN_TOP_LEFT, all, none, none, nullptr, none},
      {ID_ALIGN_TOP_RIGHT, all, none, none, nullptr, none},
      {ID_ALIGN_BOTTOM_LEFT, all, none, none, nullptr, none},
      {ID_ALIGN_BOTTOM_RIGHT, all, none, all, nullptr, none},
      {ID_ALPHA_STRAIGHT, all, none, none, nullptr, none},
      {ID_ALPHA_PREMULTIPLIED, all, none, none, nullptr, none},
      {ID_ALPHA_INVERTED_STRAIGHT, all, none, all, nullptr, none},
      {ID_ALPHA_INVERTED_PREMULTIPLIED, all, none, none, nullptr, none},
  };
  for (std::size_t s = 0; s < std::size(situations); ++s) {
    const auto& situation = situations[s];
    SCOPED_TRACE(situation.name);
    ui::test::Reset();
    Tarnwick app(cache);
    run_app(app, {}, [&](Tarnwick& running) {
      if (situation.frames) load(running);
      if (situation.overlay) load_overlay(running);
      TWView& v = view(running);
      v.SetStyle({false, true, false, true, red, 0.25f, green, 0.75f, 0});
      v.SetLoop(false);
      v.SetPlayTimerDelay(33);
      running.preferences().overlay_alignment = 4;
      running.preferences().overlay_alpha = 2;
      if (situation.editing) command(running, ID_DISPLAY_EDIT_MASK);
      for (const auto& row : rows) {
        SCOPED_TRACE(row.id);
        for (const bool as_menu_item : {true, false}) {
          SCOPED_TRACE(as_menu_item ? "menu item" : "panel element");
          const ui::CommandState state = update(running, row.id, as_menu_item);
          EXPECT_EQ(state.enabled, row.enabled[s] == '1');
          EXPECT_EQ(state.check, row.check[s] == '1' ? 1 : 0);
          EXPECT_EQ(state.radio, row.radio[s] == '1');
          const bool captioned = !as_menu_item && row.captioned[s] == '1';
          EXPECT_EQ(state.text, captioned ? std::optional<std::string>(row.caption) : std::nullopt);
        }
      }
      command(running, ID_DISPLAY_PREVIEW);
    });
  }
}

using setting_check = std::function<bool(const TWView&, const Tarnwick&)>;

template <class Value>
setting_check style_is(Value DisplayStyle::*field, Value value) {
  return [field, value](const TWView& v, const Tarnwick&) { return v.Style().*field == value; };
}
setting_check delay_is(unsigned ms) {
  return [ms](const TWView& v, const Tarnwick&) { return v.PlayTimerDelay() == ms; };
}
setting_check preference_is(int Preferences::*field, int value) {
  return [field, value](const TWView&, const Tarnwick& a) { return a.preferences().*field == value; };
}

// Each command changes its setting, and the view then shows a frame composed with it. The rows
// start from the defaults of an empty registry and end on them where they can.
TEST_F(DisplayCommands, EachCommandChangesItsSettingAndTheViewShowsIt) {
  const img::bgra system = GetDisplayColor(system_display_color);
  const struct {
    unsigned id;
    setting_check changed;
  } rows[] = {
      {ID_TOGGLE_UNDERLAY, style_is(&DisplayStyle::Underlay, false)},
      {ID_TOGGLE_OVERLAY, style_is(&DisplayStyle::Overlay, false)},
      {ID_TOGGLE_MASK, style_is(&DisplayStyle::Mask, false)},
      {ID_INVERSE_MASK, style_is(&DisplayStyle::InverseMask, true)},
      {ID_BACKGROUND_BLACK, style_is(&DisplayStyle::Background, black)},
      {ID_BACKGROUND_BLUE, style_is(&DisplayStyle::Background, blue)},
      {ID_BACKGROUND_GREEN, style_is(&DisplayStyle::Background, green)},
      {ID_BACKGROUND_RED, style_is(&DisplayStyle::Background, red)},
      {ID_BACKGROUND_WHITE, style_is(&DisplayStyle::Background, white)},
      {ID_BACKGROUND_SYSTEM, style_is(&DisplayStyle::Background, system)},
      {ID_OVERLAY_OPACITY_10, style_is(&DisplayStyle::OverlayOpacity, 0.1f)},
      {ID_OVERLAY_OPACITY_25, style_is(&DisplayStyle::OverlayOpacity, 0.25f)},
      {ID_OVERLAY_OPACITY_50, style_is(&DisplayStyle::OverlayOpacity, 0.5f)},
      {ID_OVERLAY_OPACITY_75, style_is(&DisplayStyle::OverlayOpacity, 0.75f)},
      {ID_OVERLAY_OPACITY_100, style_is(&DisplayStyle::OverlayOpacity, 1.0f)},
      {ID_MASK_COLOR_WHITE, style_is(&DisplayStyle::MaskColor, white)},
      {ID_MASK_COLOR_BLACK, style_is(&DisplayStyle::MaskColor, black)},
      {ID_MASK_COLOR_GREEN, style_is(&DisplayStyle::MaskColor, green)},
      {ID_MASK_COLOR_RED, style_is(&DisplayStyle::MaskColor, red)},
      {ID_MASK_COLOR_BLUE, style_is(&DisplayStyle::MaskColor, blue)},
      {ID_MASK_OPACITY_10, style_is(&DisplayStyle::MaskOpacity, 0.1f)},
      {ID_MASK_OPACITY_25, style_is(&DisplayStyle::MaskOpacity, 0.25f)},
      {ID_MASK_OPACITY_75, style_is(&DisplayStyle::MaskOpacity, 0.75f)},
      {ID_MASK_OPACITY_100, style_is(&DisplayStyle::MaskOpacity, 1.0f)},
      {ID_MASK_OPACITY_50, style_is(&DisplayStyle::MaskOpacity, 0.5f)},
      {ID_INTERPOLATION_NEAREST, style_is(&DisplayStyle::Interpolation, 0)},
      {ID_INTERPOLATION_BILINEAR, style_is(&DisplayStyle::Interpolation, 1)},
      {ID_TIME_LOOP, [](const TWView& v, const Tarnwick&) { return !v.Loop(); }},
      {ID_FRAME_RATE_25, delay_is(40)},
      {ID_FRAME_RATE_30, delay_is(33)},
      {ID_FRAME_RATE_50, delay_is(20)},
      {ID_FRAME_RATE_10, delay_is(100)},
      {ID_ALIGN_TOP_RIGHT, preference_is(&Preferences::overlay_alignment, 2)},
      {ID_ALIGN_BOTTOM_LEFT, preference_is(&Preferences::overlay_alignment, 3)},
      {ID_ALIGN_BOTTOM_RIGHT, preference_is(&Preferences::overlay_alignment, 4)},
      {ID_ALIGN_TOP_LEFT, preference_is(&Preferences::overlay_alignment, 1)},
      {ID_ALPHA_STRAIGHT, preference_is(&Preferences::overlay_alpha, 0)},
      {ID_ALPHA_INVERTED_STRAIGHT, preference_is(&Preferences::overlay_alpha, 2)},
      {ID_ALPHA_INVERTED_PREMULTIPLIED, preference_is(&Preferences::overlay_alpha, 3)},
      {ID_ALPHA_PREMULTIPLIED, preference_is(&Preferences::overlay_alpha, 1)},
  };
  run_loaded([&](Tarnwick& running) {
    load_overlay(running);
    ASSERT_TRUE(shows_current_settings(running));
    for (const auto& row : rows) {
      SCOPED_TRACE(row.id);
      EXPECT_FALSE(row.changed(view(running), running));
      command(running, row.id);
      EXPECT_TRUE(row.changed(view(running), running));
      EXPECT_TRUE(shows_current_settings(running));
    }
    EXPECT_TRUE(error_boxes().empty());
  });
}

TEST_F(DisplayCommands, TheCustomColoursComeFromTheColourDialogInWindowsColourValues) {
  run_loaded([&](Tarnwick& running) {
    TWView& v = view(running);
    v.SetStyleField(&DisplayStyle::Background, blue);
    // Pure red chosen: the fixed item is marked, not "Custom...".
    ui::test::ExpectPrompt(ui::test::KindIs(ui::test::PromptKind::colour), 0x0000FF);
    command(running, ID_BACKGROUND_CUSTOM);
    EXPECT_EQ(ui::test::PromptHistory().back().colour, 0xFF0000u);
    EXPECT_EQ(v.Style().Background, red);
    EXPECT_EQ(marked(running, background_ids), std::vector<unsigned>{ID_BACKGROUND_RED});
    EXPECT_TRUE(shows_current_settings(running));

    ui::test::ExpectPrompt(ui::test::KindIs(ui::test::PromptKind::colour), 0x123456);
    command(running, ID_MASK_COLOR_CUSTOM);
    EXPECT_EQ(v.Style().MaskColor, (img::bgra{0x12, 0x34, 0x56, 0}));
    EXPECT_EQ(marked(running, mask_colour_ids), std::vector<unsigned>{ID_MASK_COLOR_CUSTOM});
    EXPECT_TRUE(shows_current_settings(running));

    ui::test::ExpectPrompt(ui::test::KindIs(ui::test::PromptKind::colour), ui::test::CancelColour);
    command(running, ID_MASK_COLOR_CUSTOM);
    EXPECT_EQ(ui::test::PromptHistory().back().colour, 0x123456u);
    EXPECT_EQ(v.Style().MaskColor, (img::bgra{0x12, 0x34, 0x56, 0}));
  });
}

TEST_F(DisplayCommands, TheSystemColourIsReadEachTimeAndAChosenOneKeepsItsValue) {
  run_loaded([&](Tarnwick& running) {
    TWView& v = view(running);
    const img::bgra before = GetDisplayColor(system_display_color);
    command(running, ID_BACKGROUND_SYSTEM);
    EXPECT_EQ(marked(running, background_ids), std::vector<unsigned>{ID_BACKGROUND_SYSTEM});
    v.SetStyleField(&DisplayStyle::MaskColor, before);
    EXPECT_TRUE(marked(running, mask_colour_ids).empty());

    const int index = ui::COLOR_APPWORKSPACE;
    const gdi::colorref other = gdi::RGB(10, 20, 30);
    ui::SetSysColors(1, &index, &other);
    EXPECT_EQ(GetDisplayColor(system_display_color), (img::bgra{30, 20, 10, 0}));
    EXPECT_EQ(v.Style().Background, before);
    EXPECT_EQ(marked(running, background_ids), std::vector<unsigned>{ID_BACKGROUND_CUSTOM});
    EXPECT_EQ(marked(running, mask_colour_ids), std::vector<unsigned>{ID_MASK_COLOR_CUSTOM});
    ui::ResetSysColors();
  });
}

TEST_F(DisplayCommands, MaskOpacityMarksTheNearestItemAndOverlayOpacityOnlyAnExactOne) {
  const struct {
    float opacity;
    std::vector<unsigned> mask, overlay;
  } cases[] = {
      {0.0f, {ID_MASK_OPACITY_10}, {}},
      {0.1f, {ID_MASK_OPACITY_10}, {ID_OVERLAY_OPACITY_10}},
      {0.124f, {ID_MASK_OPACITY_10}, {}},
      {0.125f, {ID_MASK_OPACITY_25}, {}},
      {0.3f, {ID_MASK_OPACITY_25}, {}},
      {0.374f, {ID_MASK_OPACITY_25}, {}},
      {0.375f, {ID_MASK_OPACITY_50}, {}},
      {0.625f, {ID_MASK_OPACITY_75}, {}},
      {0.75f, {ID_MASK_OPACITY_75}, {ID_OVERLAY_OPACITY_75}},
      {0.874f, {ID_MASK_OPACITY_75}, {}},
      {0.875f, {ID_MASK_OPACITY_100}, {}},
      {1.0f, {ID_MASK_OPACITY_100}, {ID_OVERLAY_OPACITY_100}},
  };
  run_loaded([&](Tarnwick& running) {
    load_overlay(running);
    for (const auto& k : cases) {
      SCOPED_TRACE(k.opacity);
      view(running).SetStyleField(&DisplayStyle::MaskOpacity, k.opacity);
      view(running).SetStyleField(&DisplayStyle::OverlayOpacity, k.opacity);
      EXPECT_EQ(marked(running, mask_opacity_ids), k.mask);
      EXPECT_EQ(marked(running, overlay_opacity_ids), k.overlay);
    }
  });
}

// A tick that finds the Merger busy stops the timer: it must be done before a tick is due.
void settle(TWView& v) {
  do {
    v.merger().WaitIdle();
    ui::test::Flush();
  } while (v.merger().IsBusy());
}

// Playing at 10 frames a second, 60 ms after the last frame: the same rate again keeps the
// timer's beat, another one starts it anew from now.
TEST_F(DisplayCommands, TheCurrentFrameRateChosenAgainDoesNotRestartTheTimer) {
  const struct {
    unsigned id;
    unsigned next_frame_after;  // ms from the choice
  } cases[] = {{ID_FRAME_RATE_10, 40}, {ID_FRAME_RATE_30, 33}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.id);
    run_loaded([&](Tarnwick& running) {
      TWView& v = view(running);
      CompositionDocument& document = *running.document();
      v.SetPlayMode(TWView::Forward);
      settle(v);
      ASSERT_TRUE(v.timer_running());
      ui::test::Advance(60);
      const int shown = document.ShownFrame();
      command(running, k.id);
      ui::test::Advance(k.next_frame_after - 1);
      EXPECT_EQ(document.ShownFrame(), shown);
      settle(v);
      ui::test::Advance(1);
      EXPECT_NE(document.ShownFrame(), shown);
      v.SetPlayMode(TWView::Stopped);
      v.merger().WaitIdle();
    });
  }
}

// Defaults are taken when files are loaded into an empty overlay; a loaded one keeps its own.
TEST_F(DisplayCommands, ANewOverlayTakesTheDefaultsAndALoadedOneKeepsItsOwn) {
  run_loaded([&](Tarnwick& running) {
    OverlayData& overlay = running.document()->Overlay();
    command(running, ID_ALIGN_BOTTOM_RIGHT);
    command(running, ID_ALPHA_STRAIGHT);
    load_overlay(running);
    EXPECT_EQ(overlay.alignment, Alignment::BottomRight);
    EXPECT_EQ(overlay.alphaInterpretation, AlphaInterpretation::Straight);
    EXPECT_EQ(overlay.initialTransform.x, 4.0);
    EXPECT_EQ(overlay.initialTransform.y, 3.0);

    command(running, ID_ALIGN_BOTTOM_LEFT);
    command(running, ID_ALPHA_INVERTED_PREMULTIPLIED);
    EXPECT_EQ(overlay.alignment, Alignment::BottomRight);
    EXPECT_EQ(overlay.alphaInterpretation, AlphaInterpretation::Straight);

    ASSERT_TRUE(overlay.Interface().Clear());
    load_overlay(running);
    EXPECT_EQ(overlay.alignment, Alignment::BottomLeft);
    EXPECT_EQ(overlay.alphaInterpretation, AlphaInterpretation::InvertedPremultiplied);
    EXPECT_EQ(overlay.initialTransform.x, 0.0);
    EXPECT_EQ(overlay.initialTransform.y, 3.0);
  });
  const Preferences stored = ReadPreferences(Profile("Ombrecht", "Tarnwick"));
  EXPECT_EQ(stored.overlay_alignment, 3);
  EXPECT_EQ(stored.overlay_alpha, 3);
}

// "Edit Mask" stops playback and edits the active segment unless it is being tracked: then the
// update handler greys it, and run all the same it only stops playback. "Preview" ends editing.
TEST_F(DisplayCommands, EditMaskStopsPlaybackAndEditsOnlyAnIdleSegment) {
  for (const SegmentState state : {SegmentState::Idle, SegmentState::TrackingForward}) {
    const bool idle = state == SegmentState::Idle;
    SCOPED_TRACE(idle ? "idle" : "being tracked");
    run_loaded([&](Tarnwick& running) {
      TWView& v = view(running);
      CompositionDocument& document = *running.document();
      TWSegment& segment = document.SegmentAt(0);
      segment.SetQueued(state);
      EXPECT_EQ(update(running, ID_DISPLAY_EDIT_MASK, true).enabled, idle);
      v.SetPlayMode(TWView::Forward);
      ASSERT_EQ(v.GetPlayMode(), TWView::Forward);
      EXPECT_TRUE(running.commands().Execute(ID_DISPLAY_EDIT_MASK));
      EXPECT_EQ(v.GetPlayMode(), TWView::Stopped);
      EXPECT_EQ(v.GetEditMode(), idle ? TWView::MaskEditing : TWView::Preview);
      EXPECT_EQ(document.Shell().EditedSegment(), idle ? &segment : nullptr);
      command(running, ID_DISPLAY_PREVIEW);
      EXPECT_EQ(v.GetEditMode(), TWView::Preview);
      EXPECT_EQ(document.Shell().EditedSegment(), nullptr);
      segment.SetQueued(SegmentState::Idle);
      v.merger().WaitIdle();
    });
  }
}

}  // namespace
