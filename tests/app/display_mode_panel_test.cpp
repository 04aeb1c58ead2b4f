// The display mode panel on a root window of its own, over an image view of the model's fakes;
// the commands of its eyes, inverse box and mode buttons handled by the root, as the main frame
// routes them; text typed through Qt as a user types it.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/command_ids.h"
#include "app/display_mode_panel.h"
#include "app/main_frame.h"
#include "app/resources/app_resources.h"
#include "platform/ui/command.h"
#include "platform/ui/frame_window.h"
#include "platform/ui/popup_menu.h"
#include "platform/ui/prompter.h"
#include "platform/ui/sys_color.h"
#include "tests/platform/ui/harness/test.h"
#include "image/bmp_codec.h"
#include "model/composition_document.h"
#include "tests/app/app_runner.h"
#include "tests/app/panel_root.h"
#include "tests/app/view/view_fixture.h"
#include "tests/widgets/recording_widget.h"
#include "widgets/colors.h"

namespace {

struct panel_host {
  // The root is made first: it is the main window, where the controls send their commands. The
  // view's window goes below it on the screen, out of the way of its clicks.
  explicit panel_host(int frames = 1, int width = 300) : f(frames, 64, 48) {
    root.SetFont(font);
    root.AddChild(&panel);
    panel.SetBounds({0, 0, width, Panel::caption_height + panel.GetDefaultSize().cy});
    EXPECT_TRUE(root.Open(width + 20, 140));
    f.create(200, 150);
    f.view.MoveWindow({0, 300, 200, 450});
    ui::test::Flush();
  }

  // The centre of a control, in the root's client coordinates.
  static gdi::point centre(const MyFC::Control& control) {
    const gdi::point origin = control.GetOrigin();
    const gdi::size s = control.GetSize();
    return {origin.x + s.cx / 2, origin.y + s.cy / 2};
  }

  bool type_into(const MyFC::TextControl& field, const std::string& text) {
    return app_testing::type_into_field(root.id(), centre(field), text);
  }

  app_testing::app_glyphs glyphs;
  view_testing::view_fixture f;
  widgets_testing::test_root<ui::FrameWindow> root;
  gdi::font font = TinyFont(-8);  // the main frame's
  DisplayModePanel panel{nullptr, f.view};
};

std::string shown(const MyFC::TextControl& field) {
  std::string text;
  field.FormatValue(text);
  return text;
}

TEST(DisplayModePanel, TheOpacityFieldsReadAPerCentTextAsAStreamReadsIt) {
  struct typed {
    const char* text;
    float opacity;  // -1: unchanged
  };
  const std::vector<typed> table = {
      {"50", 0.5f},  {"50%", 0.5f}, {"50 %", 0.5f},  {" 50", 0.5f}, {"50 ", -1},    {"50 % x", -1},
      {"50% 2", -1}, {"abc", -1},   {"150", 1.0f},   {"-20", 0.0f}, {"12.5%", 0.125f},
  };
  for (bool mask : {false, true}) {
    for (const typed& t : table) {
      panel_host h;
      float DisplayStyle::*opacity_field = mask ? &DisplayStyle::MaskOpacity : &DisplayStyle::OverlayOpacity;
      h.f.view.SetStyleField(opacity_field, 0.25f);
      const float& opacity = h.f.view.Style().*opacity_field;
      MyFC::TextControl& field = mask ? static_cast<MyFC::TextControl&>(h.panel.mask_opacity())
                                      : static_cast<MyFC::TextControl&>(h.panel.overlay_opacity());
      ASSERT_TRUE(h.type_into(field, t.text)) << "no edit opened";
      EXPECT_EQ(opacity, t.opacity < 0 ? 0.25f : t.opacity) << (mask ? "mask " : "overlay ") << '"' << t.text << '"';
      EXPECT_FALSE(field.IsEditing());
      ui::test::Reset();
    }
  }
}

TEST(DisplayModePanel, AnOpacityShowsAsAWholePerCentWithHalvesToEven) {
  panel_host h;
  struct shown_as {
    float opacity;
    const char* text;
  };
  for (const shown_as& s : {shown_as{0.125f, "12%"}, shown_as{0.375f, "38%"}, shown_as{0.5f, "50%"},
                            shown_as{0.005f, "0%"}, shown_as{1.0f, "100%"}}) {
    h.f.view.SetStyleField(&DisplayStyle::OverlayOpacity, s.opacity);
    h.f.view.SetStyleField(&DisplayStyle::MaskOpacity, s.opacity);
    EXPECT_EQ(shown(h.panel.overlay_opacity()), s.text) << s.opacity;
    EXPECT_EQ(shown(h.panel.mask_opacity()), s.text) << s.opacity;
  }
}

TEST(DisplayModePanel, ASwatchStoresTheChosenColourWithRedInTheThirdByte) {
  panel_host h;
  h.f.view.SetStyleField(&DisplayStyle::Background, {10, 20, 30, 0});
  ui::test::ExpectPrompt(ui::test::KindIs(ui::test::PromptKind::colour), 0x0000FF);
  ui::test::Click(h.root.id(), panel_host::centre(h.panel.background_swatch()));
  ASSERT_TRUE(ui::test::AllPromptsCame());
  EXPECT_EQ(ui::test::PromptHistory().back().colour, 0x0A141Eu) << "the dialog opens on the swatch's colour";
  EXPECT_EQ(h.f.view.Style().Background, (img::bgra{0, 0, 255, 0}));
  ui::test::Flush();
  const gdi::point c = panel_host::centre(h.panel.background_swatch());
  EXPECT_EQ(ui::test::Snapshot(h.root.id()).pixel(c.x, c.y), (gdi::surface_pixel{0, 0, 255, 0}));
  EXPECT_EQ(ui::test::Snapshot(h.f.view.id()).pixel(1, 1), (gdi::surface_pixel{0, 0, 255, 0})) << "the view's margin";

  ui::test::ExpectPrompt(ui::test::KindIs(ui::test::PromptKind::colour), 0x00FF00);
  ui::test::Advance(ui::GetDoubleClickTime() + 1);
  ui::test::Click(h.root.id(), panel_host::centre(h.panel.mask_swatch()));
  ASSERT_TRUE(ui::test::AllPromptsCame());
  EXPECT_EQ(h.f.view.Style().MaskColor, (img::bgra{0, 255, 0, 0}));
}

TEST(DisplayModePanel, WithoutFramesNoSwatchOrFieldOpens) {
  panel_host h(0);
  const DisplayStyle before = h.f.view.Style();
  for (const MyFC::Control* swatch : {static_cast<const MyFC::Control*>(&h.panel.background_swatch()),
                                      static_cast<const MyFC::Control*>(&h.panel.mask_swatch())}) {
    ui::test::Advance(ui::GetDoubleClickTime() + 1);
    ui::test::Click(h.root.id(), panel_host::centre(*swatch));  // a dialog nobody expects fails the test
  }
  EXPECT_FALSE(h.type_into(h.panel.overlay_opacity(), "10"));
  EXPECT_FALSE(h.type_into(h.panel.mask_opacity(), "10"));
  EXPECT_EQ(h.f.view.Style().Background, before.Background);
  EXPECT_EQ(h.f.view.Style().OverlayOpacity, before.OverlayOpacity);
  // A disabled field shows its text in the shadow colour: some pixel of it has that colour.
  const gdi::surface shot = ui::test::Snapshot(h.root.id());
  const gdi::rect field{h.panel.overlay_opacity().GetOrigin().x, h.panel.overlay_opacity().GetOrigin().y,
                        h.panel.overlay_opacity().GetOrigin().x + h.panel.overlay_opacity().GetSize().cx,
                        h.panel.overlay_opacity().GetOrigin().y + h.panel.overlay_opacity().GetSize().cy};
  bool shadow = false;
  const gdi::colorref s = ui::GetSysColor(ui::COLOR_BTNSHADOW);
  for (int y = field.top; y < field.bottom; ++y)
    for (int x = field.left; x < field.right; ++x)
      shadow = shadow || shot.pixel(x, y) == gdi::surface_pixel{gdi::GetBValue(s), gdi::GetGValue(s), gdi::GetRValue(s), 0};
  EXPECT_TRUE(shadow);
}

TEST(DisplayModePanel, TheCheckBoxesSendTheirCommandsAndFollowTheirUpdates) {
  panel_host h;
  std::map<unsigned, bool> on = {
      {ID_TOGGLE_UNDERLAY, true}, {ID_TOGGLE_OVERLAY, false}, {ID_TOGGLE_MASK, true}, {ID_INVERSE_MASK, false}};
  std::vector<unsigned> sent;
  for (auto& entry : on) {
    const unsigned id = entry.first;  // plain names, not bindings: the lambdas capture them
    bool& state = entry.second;
    h.root.commands().On(id, [&sent, &state, id] {
      sent.push_back(id);
      state = !state;
    });
    h.root.commands().OnUpdate(id, [&state](ui::CmdUI& element) { element.SetCheck(state ? 1 : 0); });
  }
  struct box {
    unsigned id;
    MyFC::CmdCheckBox& control;
  };
  const std::vector<box> boxes = {{ID_TOGGLE_UNDERLAY, h.panel.underlay_eye()},
                                  {ID_TOGGLE_OVERLAY, h.panel.overlay_eye()},
                                  {ID_TOGGLE_MASK, h.panel.mask_eye()},
                                  {ID_INVERSE_MASK, h.panel.inverse_box()}};
  h.root.SendMessage(ui::WM_IDLEUPDATECMDUI);
  for (const box& b : boxes) EXPECT_EQ(b.control.IsChecked(), on[b.id]) << b.id;
  for (const box& b : boxes) {
    ui::test::Advance(ui::GetDoubleClickTime() + 1);
    ui::test::Click(h.root.id(), panel_host::centre(b.control));
  }
  EXPECT_EQ(sent, (std::vector<unsigned>{ID_TOGGLE_UNDERLAY, ID_TOGGLE_OVERLAY, ID_TOGGLE_MASK, ID_INVERSE_MASK}));
  h.root.SendMessage(ui::WM_IDLEUPDATECMDUI);
  for (const box& b : boxes) EXPECT_EQ(b.control.IsChecked(), on[b.id]) << b.id << " after the click";
  EXPECT_EQ(
      on,
      (std::map<unsigned, bool>{
          {ID_TOGGLE_UNDERLAY, false}, {ID_TOGGLE_OVERLAY, true}, {ID_TOGGLE_MASK, false}, {ID_INVERSE_MASK, true}}));
}

TEST(DisplayModePanel, TheModeButtonsShowTheViewModeAsTheirHandlersSay) {
  panel_host h;
  int mode = 1;
  for (unsigned id : {ID_DISPLAY_PREVIEW, ID_DISPLAY_EDIT_MASK}) {
    h.root.commands().On(id, [&mode, id] { mode = static_cast<int>(id - ID_DISPLAY_PREVIEW); });
    h.root.commands().OnUpdate(
        id, [&mode, id](ui::CmdUI& element) { element.SetRadio(mode == static_cast<int>(id - ID_DISPLAY_PREVIEW)); });
  }
  h.root.commands().OnUpdate(ID_DISPLAY_EDIT_OVERLAY, [](ui::CmdUI& element) { element.Enable(false); });
  h.root.SendMessage(ui::WM_IDLEUPDATECMDUI);
  const auto& buttons = h.panel.mode_buttons().GetButtons();
  ASSERT_EQ(buttons.size(), 3u);
  EXPECT_FALSE(buttons[0]->IsChecked());
  EXPECT_TRUE(buttons[1]->IsChecked());
  EXPECT_FALSE(buttons[2]->IsEnabled());
  ui::test::Click(h.root.id(), panel_host::centre(*buttons[0]));
  h.root.SendMessage(ui::WM_IDLEUPDATECMDUI);
  EXPECT_EQ(mode, 0);
  EXPECT_TRUE(buttons[0]->IsChecked());
  EXPECT_FALSE(buttons[1]->IsChecked());
}

gdi::rect bounds(const MyFC::Control& control) { return control.GetBounds(); }

TEST(DisplayModePanel, RowsAndTheModeLineArePlacedByTheirColumns) {
  panel_host h;
  const auto& rows = h.panel.rows();
  const std::vector<gdi::rect> expected_rows = {
      {4, 14, 71, 29},   {4, 33, 71, 48},    {4, 52, 71, 67},    {79, 14, 296, 29},
      {79, 33, 296, 48}, {79, 52, 124, 67},  {128, 52, 198, 67}, {202, 52, 252, 67},
  };
  for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(bounds(rows[i]), expected_rows[i]) << "row " << i + 1;
  const gdi::size buttons = h.panel.mode_buttons().GetPreferredSize();
  EXPECT_EQ(buttons, (gdi::size{54, 16}));
  EXPECT_EQ(h.panel.GetDefaultSize(), (gdi::size{54 + 160, 16 + 58}));
  const int h_panel = h.panel.GetSize().cy;
  EXPECT_EQ(bounds(h.panel.mode_buttons()), (gdi::rect{0, h_panel - 16, 54, h_panel}));

  // The line right of the buttons, for the width that leaves t beside them.
  struct line {
    int t;
    int field, slider;
  };
  for (const line& l : {line{240, 100, 90}, line{200, 100, 50}, line{199, 99, 50}, line{150, 50, 50}}) {
    h.panel.SetBounds({0, 0, 54 + l.t, h_panel});
    const int top = h_panel - 16, bottom = h_panel;
    int x = 55;
    for (auto [control, width] : std::vector<std::pair<const MyFC::Control*, int>>{
             {&h.panel.zoom_edit(), l.field}, {&h.panel.zoom_out(), 25}, {&h.panel.zoom_slider(), l.slider}, {&h.panel.zoom_in(), 25}}) {
      EXPECT_EQ(bounds(*control), (gdi::rect{x, top, x + width, bottom})) << "t " << l.t;
      x += width;
    }
  }
}

TEST(DisplayModePanel, LinesSeparateTheRowsAndTheColumns) {
  panel_host h;
  const gdi::surface shot = ui::test::Snapshot(h.root.id());
  const gdi::colorref c = MyFC::BlendSysColors(ui::COLOR_BTNFACE, ui::COLOR_BTNSHADOW);
  const gdi::surface_pixel line{gdi::GetBValue(c), gdi::GetGValue(c), gdi::GetRValue(c), 0};
  const int button_line = h.panel.GetSize().cy - 1 - 16;
  for (int x : {0, 74, 76, 299}) {
    EXPECT_EQ(shot.pixel(x, 31), line) << x;
    EXPECT_EQ(shot.pixel(x, 50), line) << x;
    EXPECT_EQ(shot.pixel(x, button_line), line) << x;
  }
  for (int y : {12, 20, 40, button_line - 1}) EXPECT_EQ(shot.pixel(75, y), line) << y;
  EXPECT_NE(shot.pixel(75, button_line + 1), line);
  EXPECT_NE(shot.pixel(40, 32), line);
}

// In the started application the boxes send the view's display commands and show their state.
struct DisplayModePanelInTheFrame : app_testing::footage_fixture {};

TEST_F(DisplayModePanelInTheFrame, TheBoxesFollowTheDisplayCommands) {
  Tarnwick app(cache);
  app_testing::run_app(app, {}, [&](Tarnwick& running) {
    load_plates(running, 2);
    ui::test::Flush();
    MainFrame& frame = *running.GetMainFrame();
    frame.SetBarSizes(300, 200, true, true);  // wide enough for the inverse box
    DisplayModePanel& panel = frame.display_mode_panel();
    const DisplayStyle& style = frame.view().Style();
    struct box {
      MyFC::CmdCheckBox& control;
      const bool& shown;
      bool enabled;  // the overlay's eye, without an overlay, is not
    };
    for (const box& b : {box{panel.underlay_eye(), style.Underlay, true}, box{panel.overlay_eye(), style.Overlay, false},
                         box{panel.mask_eye(), style.Mask, true}, box{panel.inverse_box(), style.InverseMask, true}}) {
      frame.SendMessage(ui::WM_IDLEUPDATECMDUI);
      EXPECT_EQ(b.control.IsEnabled(), b.enabled) << b.control.GetCommand();
      EXPECT_EQ(b.control.IsChecked(), b.shown) << b.control.GetCommand();
      const bool after = b.enabled ? !b.shown : b.shown;
      ui::test::Advance(ui::GetDoubleClickTime() + 1);
      const gdi::point at = b.control.GetOrigin();
      ui::test::Click(frame.id(), {at.x + 6, at.y + 6});
      ui::test::Flush();
      EXPECT_EQ(b.shown, after) << b.control.GetCommand();
      frame.SendMessage(ui::WM_IDLEUPDATECMDUI);
      EXPECT_EQ(b.control.IsChecked(), after) << b.control.GetCommand();
    }
  });
}

// With nothing stored the right bar opens wide enough for every row of the panel: a click on the
// inverse box, the last of them, inverts the mask.
TEST_F(DisplayModePanelInTheFrame, AtTheDefaultWidthEveryRowLiesInsideThePanel) {
  Tarnwick app(cache);
  app_testing::run_app(app, {}, [&](Tarnwick& running) {
    load_plates(running, 2);
    ui::test::Flush();
    MainFrame& frame = *running.GetMainFrame();
    DisplayModePanel& panel = frame.display_mode_panel();
    for (std::size_t i = 0; i < panel.rows().size(); ++i) {
      EXPECT_LE(panel.rows()[i].GetBounds().right + 4, panel.GetSize().cx) << "row " << i + 1;
    }
    EXPECT_LE(panel.GetOrigin().x + panel.GetSize().cx, frame.GetClientRect().right);
    ASSERT_FALSE(frame.view().Style().InverseMask);
    const gdi::point at = panel.inverse_box().GetOrigin();
    ui::test::Click(frame.id(), {at.x + 6, at.y + 6});
    ui::test::Flush();
    EXPECT_TRUE(frame.view().Style().InverseMask);
  });
}

}  // namespace
