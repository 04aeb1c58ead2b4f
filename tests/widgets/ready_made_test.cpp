// The ready-made widgets: tool bars and their buttons, command check boxes, colour swatches,
// small buttons and sliders, labels and the size grip.
#include <gtest/gtest.h>

#include "platform/ui/command.h"
#include "platform/ui/frame_window.h"
#include "platform/ui/pixel_art.h"
#include "platform/ui/prompter.h"
#include "platform/ui/sys_color.h"
#include "tests/platform/ui/harness/test.h"
#include "tests/widgets/recording_widget.h"
#include "widgets/cmd_check_box.h"
#include "widgets/color_box.h"
#include "widgets/labelled_widget.h"
#include "widgets/resources.h"
#include "widgets/size_grip.h"
#include "widgets/small_button.h"
#include "widgets/small_slider.h"
#include "widgets/tool_bar.h"

namespace {

using widgets_testing::recording_widget;

struct ReadyMade : testing::Test {
  ui::ResourceModule module{"widgets test"};
  widgets_testing::test_root<ui::FrameWindow> root;
  void SetUp() override {
    ui::AddGlyph(module, "TOOL_A", "TOOL_A_MASK", ui::PixelArt({"kk", "kk"}));
    ui::AddGlyph(module, "TOOL_B", "TOOL_B_MASK", ui::PixelArt({"ww", "ww"}));
    MyFC::SetResourceModule(&module);
    ui::test::ClearCommandLog();
  }
  void TearDown() override { MyFC::SetResourceModule(nullptr); }
  void Open() { ASSERT_TRUE(root.Open(300, 100)); }
};

TEST_F(ReadyMade, AToolBarLaysOutItsButtonsWithGapsForSeparatorsAlongItsAxis) {
  const MyFC::ToolBarEntry entries[] = {{1, "TOOL_A"}, {0, nullptr}, {2, "TOOL_B"}, {3, "TOOL_A"}, {0, nullptr}};
  MyFC::ToolBar row, column(false);
  for (MyFC::ToolBar* bar : {&row, &column}) {
    bar->SetButtonSize(19, 15);
    bar->SetButtons(entries, 5);
  }
  const int gap = MyFC::ToolBar::separator_width;
  EXPECT_EQ(row.GetPreferredSize(), (gdi::size{3 * 19 + 2 * gap, 15}));
  EXPECT_EQ(column.GetPreferredSize(), (gdi::size{19, 3 * 15 + 2 * gap}));
  ASSERT_EQ(row.GetButtons().size(), 3u);
  EXPECT_EQ(row.GetButtons()[1]->GetBounds(), (gdi::rect{19 + gap, 0, 38 + gap, 15}));
  EXPECT_EQ(column.GetButtons()[2]->GetBounds(), (gdi::rect{0, 30 + gap, 19, 45 + gap}));
  EXPECT_EQ(row.GetButtons()[2]->GetCommand(), 3u);
}

TEST_F(ReadyMade, ToolButtonsTakeTheirStateAndTipFromUpdateHandlersAndSendTheirCommand) {
  int ran = 0;
  root.commands().On(1, [&] { ++ran; });
  root.commands().OnUpdate(1, [](ui::CmdUI& element) {
    element.SetCheck(1);
    element.SetText("Hand (H)");
  });
  root.commands().On(2, [&] { ++ran; });
  const MyFC::ToolBarEntry entries[] = {{1, "TOOL_A"}, {2, "TOOL_B"}, {3, "TOOL_A"}};
  MyFC::ToolBar bar;
  bar.SetButtonSize(20, 20);
  bar.SetButtons(entries, 3);
  bar.SetBounds({0, 0, 60, 20});
  root.AddChild(&bar);
  Open();
  root.SendMessage(ui::WM_IDLEUPDATECMDUI);
  const auto& buttons = bar.GetButtons();
  EXPECT_TRUE(buttons[0]->IsEnabled());
  EXPECT_TRUE(buttons[0]->IsChecked());
  EXPECT_EQ(buttons[0]->GetToolTipText(), "Hand (H)");
  EXPECT_TRUE(buttons[1]->IsEnabled());
  EXPECT_FALSE(buttons[1]->IsChecked());
  EXPECT_FALSE(buttons[2]->IsEnabled());  // no handler

  ui::test::Click(root.id(), {5, 5});
  ui::test::Click(root.id(), {45, 5});  // disabled: nothing
  ui::test::MouseDown(root.id(), {25, 5});
  ui::test::MouseMove(root.id(), {25, 40}, ui::MK_LBUTTON);
  ui::test::MouseUp(root.id(), {25, 40});  // released off the button: no click
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(ui::test::CommandLog(), (std::vector<ui::CommandRecord>{
                                  {1, ui::CommandSource::tool_button, root.id(), ui::CommandOutcome::run_by_frame}}));

  // Drawn: disabled as the glyph's shape in the shadow colour, checked on a lighter face.
  ui::test::Flush();
  const gdi::surface shown = ui::test::Snapshot(root.id());
  EXPECT_EQ(shown.pixel(50, 10), (gdi::surface_pixel{128, 128, 128, 0}));
  EXPECT_EQ(shown.pixel(3, 3), (gdi::surface_pixel{227, 231, 233, 0}));
}

TEST_F(ReadyMade, ACmdCheckBoxShowsItsCommandsCheckAndSendsTheCommand) {
  bool shown = true;
  root.commands().On(32780, [&] { shown = !shown; });
  root.commands().OnUpdate(32780, [&](ui::CmdUI& element) { element.SetCheck(shown ? 1 : 0); });
  MyFC::CmdCheckBox eye(32780, "TOOL_A", "TOOL_A_MASK"), orphan(99, "TOOL_A", "TOOL_A_MASK");
  EXPECT_EQ(eye.GetPreferredSize(), (gdi::size{6, 6}));
  eye.SetBounds({0, 0, 6, 6});
  orphan.SetBounds({10, 0, 16, 6});
  root.AddChild(&eye);
  root.AddChild(&orphan);
  Open();
  root.SendMessage(ui::WM_IDLEUPDATECMDUI);
  EXPECT_TRUE(eye.IsChecked());
  EXPECT_FALSE(orphan.IsEnabled());
  ui::test::Click(root.id(), {3, 3});
  root.SendMessage(ui::WM_IDLEUPDATECMDUI);
  EXPECT_FALSE(eye.IsChecked());
  ui::test::Click(root.id(), {13, 3});
  ASSERT_EQ(ui::test::CommandLog().size(), 1u);
  EXPECT_EQ(ui::test::CommandLog()[0].source, ui::CommandSource::check_box);
}

struct swatch final : MyFC::ColorBox {
  std::uint32_t color = gdi::RGB(10, 20, 30);
  [[nodiscard]] std::uint32_t GetColor() const override { return color; }
  void SetColor(std::uint32_t c) override { color = c; }
};

TEST_F(ReadyMade, AColorBoxOpensTheDialogOnItsColourAndTakesTheAnswerUnlessDisabled) {
  swatch box;
  box.SetBounds({0, 0, 13, 13});
  root.AddChild(&box);
  Open();
  std::uint32_t offered = 0;
  ui::test::ExpectPrompt([](const ui::test::Prompt& p) { return p.kind == ui::test::PromptKind::colour; },
                         [&](const ui::test::Prompt& p) {
                           offered = p.colour;
                           return static_cast<int>(gdi::RGB(255, 0, 0));
                         });
  ui::test::Click(root.id(), {6, 6});
  EXPECT_EQ(offered, gdi::RGB(10, 20, 30));
  EXPECT_EQ(box.color, gdi::RGB(255, 0, 0));
  ui::test::Flush();
  EXPECT_EQ(ui::test::Snapshot(root.id()).pixel(6, 6), (gdi::surface_pixel{0, 0, 255, 0}));

  ui::test::ExpectPrompt([](const ui::test::Prompt&) { return true; }, ui::test::CancelColour);
  ui::test::Advance(ui::GetDoubleClickTime() + 1);
  ui::test::Click(root.id(), {6, 6});
  EXPECT_EQ(box.color, gdi::RGB(255, 0, 0));

  box.SetEnabled(false);
  ui::test::Advance(ui::GetDoubleClickTime() + 1);
  ui::test::Click(root.id(), {6, 6});  // no dialog: an unexpected one would fail the test
  EXPECT_EQ(ui::test::PromptHistory().size(), 2u);
}

struct counting_button final : SmallButton {
  counting_button() : SmallButton("TOOL_A", "TOOL_A_MASK") {}
  int clicks = 0;
  void OnClick() override { ++clicks; }
};

TEST_F(ReadyMade, ASmallButtonClicksOnAReleaseOverItAndShowsSunkenWhileHeld) {
  counting_button button;
  button.SetBounds({0, 0, 10, 10});
  root.AddChild(&button);
  Open();
  ui::test::MouseDown(root.id(), {5, 5});
  ui::test::Flush();
  const gdi::surface held = ui::test::Snapshot(root.id());
  EXPECT_EQ(held.pixel(0, 0), (gdi::surface_pixel{128, 128, 128, 0}));  // dark top-left edge
  ui::test::MouseUp(root.id(), {5, 5});
  ui::test::Flush();
  EXPECT_EQ(ui::test::Snapshot(root.id()).pixel(0, 0), (gdi::surface_pixel{255, 255, 255, 0}));
  ui::test::Advance(ui::GetDoubleClickTime() + 1);
  ui::test::MouseDown(root.id(), {5, 5});
  ui::test::MouseUp(root.id(), {50, 50});
  EXPECT_EQ(button.clicks, 1);
}

struct value_slider final : SmallSlider {
  double value = 0.0;
  std::vector<double> set;
  [[nodiscard]] double GetValue() const override { return value; }
  void SetValue(double v) override {
    set.push_back(v);
    value = v;
  }
};

TEST_F(ReadyMade, ASmallSliderSetsTheValueWhereClickedAndFollowsADragClamped) {
  value_slider slider;
  slider.SetBounds({0, 0, 112, 16});  // a track of 100 pixels from x = 6
  root.AddChild(&slider);
  Open();
  ui::test::MouseDown(root.id(), {31, 8});
  EXPECT_EQ(slider.set, (std::vector<double>{0.25}));
  ui::test::MouseMove(root.id(), {41, 8}, ui::MK_LBUTTON);
  ui::test::MouseMove(root.id(), {300, 8}, ui::MK_LBUTTON);
  ui::test::MouseUp(root.id(), {300, 8});
  EXPECT_EQ(slider.set, (std::vector<double>{0.25, 0.35, 1.0, 1.0, 1.0}));  // the release moves first
  slider.value = 0.5;
  ui::test::Advance(ui::GetDoubleClickTime() + 1);
  ui::test::MouseDown(root.id(), {0, 8});  // left of the track
  EXPECT_EQ(slider.set.back(), 0.0);
}

TEST_F(ReadyMade, ALabelledWidgetPlacesItsLabelAndChildAsAGroup) {
  MyFC::LabelledWidget row;
  struct sized final : recording_widget {
    [[nodiscard]] gdi::size GetPreferredSize() const override { return {13, 13}; }
  } swatch_sized;
  row.SetLabel("Color:");
  row.SetChild(&swatch_sized);
  row.SetBounds({0, 0, 100, 19});
  const gdi::size group = row.GetPreferredSize();
  EXPECT_GE(group.cy, 13);
  const int label_width = group.cx - 13 - MyFC::LabelledWidget::label_spacing;
  EXPECT_GT(label_width, 0);
  EXPECT_EQ(swatch_sized.GetBounds(), (gdi::rect{label_width + 4, 3, label_width + 17, 16}));  // left, centred
  row.SetLabelSide(1);
  EXPECT_EQ(swatch_sized.GetBounds(), (gdi::rect{0, 3, 13, 16}));
  row.SetAlignment(2 | 4);  // right, top
  EXPECT_EQ(swatch_sized.GetBounds().left, 100 - group.cx);
  EXPECT_EQ(swatch_sized.GetBounds().top, (group.cy - 13) / 2);
}

TEST_F(ReadyMade, ASizeGripShowsTheGripOrPlainFace) {
  SizeGrip grip;
  grip.SetBounds({0, 0, 12, 12});
  root.AddChild(&grip);
  Open();
  ui::test::Flush();
  gdi::surface expected(12, 12);
  gdi::device_context dc(expected);
  ui::DrawSizeGrip(dc, {0, 0, 12, 12});
  const auto part = [](const gdi::surface& s) {
    gdi::surface p(12, 12);
    for (int y = 0; y < 12; ++y)
      for (int x = 0; x < 12; ++x) p.row(y)[x] = s.pixel(x, y);
    return p;
  };
  EXPECT_EQ(ui::test::Compare(part(ui::test::Snapshot(root.id())), expected, "size-grip"), "");
  grip.SetShown(false);
  ui::test::Flush();
  const gdi::surface plain = ui::test::Snapshot(root.id());
  EXPECT_EQ(plain.pixel(10, 10), (gdi::surface_pixel{200, 208, 212, 0}));
}

}  // namespace
