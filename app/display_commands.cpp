#include "app/display_commands.h"

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>

#include "app/command_ids.h"
#include "app/main_frame.h"
#include "app/tarnwick.h"
#include "app/view/display_color.h"
#include "app/view/tw_view.h"
#include "model/composition_document.h"
#include "model/tw_segment.h"
#include "platform/ui/color_dialog.h"

namespace {

template <class Value>
struct choice {
  unsigned id;
  Value value;
};

TWView* view_of(const Tarnwick& app) {
  MainFrame* frame = app.GetMainFrame();
  return frame != nullptr ? &frame->view() : nullptr;
}

bool overlay_loaded(const Tarnwick& app) { return HasFrames(app) && !app.document()->Overlay().IsEmpty(); }

TWSegment* active_segment(const CompositionDocument& document) {
  const int active = document.ActiveSegment();
  return active >= 0 && active < document.SegmentCount() ? &document.SegmentAt(active) : nullptr;
}

bool can_edit_mask(const Tarnwick& app) {
  const TWSegment* segment = HasFrames(app) ? active_segment(*app.document()) : nullptr;
  return segment != nullptr && segment->State() == SegmentState::Idle;
}

void set_caption(ui::CmdUI& ui, const char* text) {
  if (!ui.IsMenuItem()) ui.SetText(text);
}

// Commands on the view, whose update handlers enable by `enabled` and mark from the view.
// Without a main window there is nothing to change or to mark.
void on_view(Tarnwick& app, unsigned id, std::function<void(TWView&)> run) {
  app.commands().On(id, [&app, run = std::move(run)] {
    if (TWView* view = view_of(app)) run(*view);
  });
}

void on_view_update(Tarnwick& app, unsigned id, std::function<bool(const Tarnwick&)> enabled,
                    std::function<void(ui::CmdUI&, const TWView&)> mark) {
  app.commands().OnUpdate(id, [&app, enabled = std::move(enabled), mark = std::move(mark)](ui::CmdUI& ui) {
    const TWView* view = view_of(app);
    ui.Enable(view != nullptr && enabled(app));
    if (view != nullptr) mark(ui, *view);
  });
}

void add_mode_commands(Tarnwick& app) {
  on_view(app, ID_DISPLAY_PREVIEW, [&app](TWView&) { app.document()->EndMaskEditing(); });
  on_view_update(app, ID_DISPLAY_PREVIEW, HasFrames, [](ui::CmdUI& ui, const TWView& view) {
    ui.SetRadio(view.GetEditMode() == TWView::Preview);
    set_caption(ui, "Preview");
  });
  // Editing starts only on a segment that no thread is tracking.
  on_view(app, ID_DISPLAY_EDIT_MASK, [&app](TWView& view) {
    view.SetPlayMode(TWView::Stopped);
    if (can_edit_mask(app)) active_segment(*app.document())->BeginMaskEditing();
  });
  on_view_update(app, ID_DISPLAY_EDIT_MASK, can_edit_mask, [](ui::CmdUI& ui, const TWView& view) {
    ui.SetRadio(view.GetEditMode() == TWView::MaskEditing);
    set_caption(ui, "Edit Mask (M)");
  });
  // Overlay editing does not exist: the panel's button stays grey.
  on_view(app, ID_DISPLAY_EDIT_OVERLAY, [](TWView& view) { view.SetPlayMode(TWView::Stopped); });
  app.commands().OnUpdate(ID_DISPLAY_EDIT_OVERLAY, [](ui::CmdUI& ui) {
    ui.Enable(false);
    set_caption(ui, "Edit Overlay");
  });
}

void add_layer_toggles(Tarnwick& app) {
  const struct {
    unsigned id;
    bool DisplayStyle::*shown;
    bool (*enabled)(const Tarnwick&);
    const char* caption;  // null: none
  } toggles[] = {
      {ID_TOGGLE_UNDERLAY, &DisplayStyle::Underlay, HasFrames, "Toggle Underlay"},
      {ID_TOGGLE_OVERLAY, &DisplayStyle::Overlay, overlay_loaded, "Toggle Overlay"},
      {ID_INVERSE_MASK, &DisplayStyle::InverseMask, HasFrames, nullptr},
  };
  for (const auto& t : toggles) {
    on_view(app, t.id, [shown = t.shown](TWView& view) {
      view.SetStyleField(shown, !(view.Style().*shown));
    });
    on_view_update(app, t.id, t.enabled, [shown = t.shown, caption = t.caption](ui::CmdUI& ui, const TWView& view) {
      ui.SetCheck(view.Style().*shown ? 1 : 0);
      if (caption != nullptr) set_caption(ui, caption);
    });
  }
  // While a mask is edited the segment's tint is never drawn, whatever the setting says.
  on_view(app, ID_TOGGLE_MASK, [](TWView& view) {
    view.SetStyleField(&DisplayStyle::Mask, !view.Style().Mask);
  });
  app.commands().OnUpdate(ID_TOGGLE_MASK, [&app](ui::CmdUI& ui) {
    const TWView* view = view_of(app);
    if (view != nullptr && view->GetEditMode() == TWView::MaskEditing) {
      ui.Enable(false);
      ui.SetCheck(1);
      return;
    }
    ui.Enable(view != nullptr && HasFrames(app));
    if (view != nullptr) ui.SetCheck(view->Style().Mask ? 1 : 0);
    set_caption(ui, "Toggle Mask");
  });
}

// The colour dialog works in Windows colour values; the view keeps pixel bytes.
std::optional<img::bgra> ask_colour(const img::bgra& current) {
  const auto chosen = ui::ChooseColor(0, ColorrefFromDisplayColor(current),
                                      ui::CC_RGBINIT | ui::CC_SOLIDCOLOR | ui::CC_ANYCOLOR);
  if (!chosen) return std::nullopt;
  return DisplayColorFromColorref(*chosen);
}

// The fixed colours by index, the custom one through the dialog.
void add_colour_choices(Tarnwick& app, std::initializer_list<choice<int>> fixed, unsigned custom,
                        img::bgra DisplayStyle::*colour) {
  for (const choice<int>& c : fixed) {
    on_view(app, c.id, [colour, index = c.value](TWView& view) { view.SetStyleField(colour, GetDisplayColor(index)); });
    on_view_update(app, c.id, HasFrames, [colour, index = c.value](ui::CmdUI& ui, const TWView& view) {
      ui.SetRadio(FindDisplayColor(view.Style().*colour) == index);
    });
  }
  on_view(app, custom, [colour](TWView& view) {
    if (const auto chosen = ask_colour(view.Style().*colour)) view.SetStyleField(colour, *chosen);
  });
  on_view_update(app, custom, HasFrames, [colour](ui::CmdUI& ui, const TWView& view) {
    ui.SetRadio(FindDisplayColor(view.Style().*colour) == custom_display_color);
  });
}

void add_colour_commands(Tarnwick& app) {
  add_colour_choices(app,
                     {{ID_BACKGROUND_BLACK, 0},
                      {ID_BACKGROUND_BLUE, 1},
                      {ID_BACKGROUND_GREEN, 2},
                      {ID_BACKGROUND_RED, 3},
                      {ID_BACKGROUND_WHITE, 4},
                      {ID_BACKGROUND_SYSTEM, system_display_color}},
                     ID_BACKGROUND_CUSTOM, &DisplayStyle::Background);
  add_colour_choices(app,
                     {{ID_MASK_COLOR_BLACK, 0},
                      {ID_MASK_COLOR_BLUE, 1},
                      {ID_MASK_COLOR_GREEN, 2},
                      {ID_MASK_COLOR_RED, 3},
                      {ID_MASK_COLOR_WHITE, 4}},
                     ID_MASK_COLOR_CUSTOM, &DisplayStyle::MaskColor);
}

// Sets a field of the view from the chosen item and marks the item `marked` names.
template <class Value>
void add_view_choices(Tarnwick& app, std::initializer_list<choice<Value>> choices,
                      std::function<void(TWView&, Value)> set, std::function<bool(const TWView&, Value)> marked,
                      bool (*enabled)(const Tarnwick&) = HasFrames) {
  for (const choice<Value>& c : choices) {
    on_view(app, c.id, [set, value = c.value](TWView& view) { set(view, value); });
    on_view_update(app, c.id, enabled,
                   [marked, value = c.value](ui::CmdUI& ui, const TWView& view) { ui.SetRadio(marked(view, value)); });
  }
}

// The mask's opacity is also set by the display mode panel's slider: each item marks a band of
// a quarter around its value (the ends open), so that one of them is always marked.
int opacity_band(float opacity) {
  int band = 0;
  for (const float edge : {0.125f, 0.375f, 0.625f, 0.875f}) band += opacity >= edge ? 1 : 0;
  return band;
}

// Sets a field of the display record and shows the frame with it.
template <class Value>
std::function<void(TWView&, Value)> set_style(Value DisplayStyle::*field) {
  return [field](TWView& view, Value value) { view.SetStyleField(field, value); };
}

template <class Value>
std::function<bool(const TWView&, Value)> style_equals(Value DisplayStyle::*field) {
  return [field](const TWView& view, Value value) { return view.Style().*field == value; };
}

void add_opacity_and_interpolation(Tarnwick& app) {
  add_view_choices<float>(app,
                          {{ID_OVERLAY_OPACITY_10, 0.1f},
                           {ID_OVERLAY_OPACITY_25, 0.25f},
                           {ID_OVERLAY_OPACITY_50, 0.5f},
                           {ID_OVERLAY_OPACITY_75, 0.75f},
                           {ID_OVERLAY_OPACITY_100, 1.0f}},
                          set_style(&DisplayStyle::OverlayOpacity), style_equals(&DisplayStyle::OverlayOpacity),
                          overlay_loaded);
  add_view_choices<float>(app,
                          {{ID_MASK_OPACITY_10, 0.1f},
                           {ID_MASK_OPACITY_25, 0.25f},
                           {ID_MASK_OPACITY_50, 0.5f},
                           {ID_MASK_OPACITY_75, 0.75f},
                           {ID_MASK_OPACITY_100, 1.0f}},
                          set_style(&DisplayStyle::MaskOpacity), [](const TWView& view, float value) {
                            return opacity_band(view.Style().MaskOpacity) == opacity_band(value);
                          });
  add_view_choices<std::int32_t>(app, {{ID_INTERPOLATION_NEAREST, 0}, {ID_INTERPOLATION_BILINEAR, 1}},
                                 set_style(&DisplayStyle::Interpolation), style_equals(&DisplayStyle::Interpolation));
}

void add_time_commands(Tarnwick& app) {
  on_view(app, ID_TIME_LOOP, [](TWView& view) { view.SetLoop(!view.Loop()); });
  on_view_update(app, ID_TIME_LOOP, HasFrames, [](ui::CmdUI& ui, const TWView& view) {
    ui.SetCheck(view.Loop() ? 1 : 0);
    set_caption(ui, "Loop");
  });
  add_view_choices<unsigned>(
      app, {{ID_FRAME_RATE_10, 100}, {ID_FRAME_RATE_25, 40}, {ID_FRAME_RATE_30, 33}, {ID_FRAME_RATE_50, 20}},
      [](TWView& view, unsigned delay_ms) { view.SetPlayTimerDelay(delay_ms); },
      [](const TWView& view, unsigned delay_ms) { return view.PlayTimerDelay() == delay_ms; });
}

// Only overlays loaded from now on take these: one already loaded keeps its own.
void add_overlay_defaults(Tarnwick& app) {
  const auto add = [&app](std::initializer_list<choice<int>> choices, int Preferences::*field) {
    for (const choice<int>& c : choices) {
      app.commands().On(c.id, [&app, field, value = c.value] { app.preferences().*field = value; });
      app.commands().OnUpdate(c.id, [&app, field, value = c.value](ui::CmdUI& ui) {
        ui.Enable(true);
        ui.SetRadio(app.preferences().*field == value);
      });
    }
  };
  add({{ID_ALIGN_TOP_LEFT, 1}, {ID_ALIGN_TOP_RIGHT, 2}, {ID_ALIGN_BOTTOM_LEFT, 3}, {ID_ALIGN_BOTTOM_RIGHT, 4}},
      &Preferences::overlay_alignment);
  add({{ID_ALPHA_STRAIGHT, 0}, {ID_ALPHA_PREMULTIPLIED, 1}, {ID_ALPHA_INVERTED_STRAIGHT, 2},
       {ID_ALPHA_INVERTED_PREMULTIPLIED, 3}},
      &Preferences::overlay_alpha);
}

}  // namespace

void AddDisplayCommands(Tarnwick& app) {
  add_mode_commands(app);
  add_layer_toggles(app);
  add_colour_commands(app);
  add_opacity_and_interpolation(app);
  add_time_commands(app);
  add_overlay_defaults(app);
}
