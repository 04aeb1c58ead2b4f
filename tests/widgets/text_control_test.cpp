// The text control's in-place edit, typed into through Qt as a user types.
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/ui/accelerator.h"
#include "platform/ui/application.h"
#include "platform/ui/edit_control.h"
#include "platform/ui/frame_window.h"
#include "platform/ui/input.h"
#include "platform/ui/resource_module.h"
#include "platform/ui/sys_color.h"
#include "tests/platform/ui/harness/test.h"
#include "tests/widgets/recording_widget.h"
#include "widgets/text_control.h"

namespace {

constexpr unsigned frame_id = 128;
constexpr unsigned accelerator_command = 500;

struct percent_field final : MyFC::TextControl {
  int value = 50;
  std::vector<std::string> parsed;
  bool FormatValue(std::string& text) const override {
    text = std::to_string(value) + "%";
    return true;
  }
  void ParseValue(const std::string& text) override {
    parsed.push_back(text);
    value = std::stoi(text);  // std::invalid_argument for a word
  }
};

struct recording_app final : ui::Application {
  int uncaught = 0;
  void OnUncaughtException(std::exception_ptr) override { ++uncaught; }
};

struct TextControl : testing::Test {
  recording_app app;
  ui::ResourceModule module{"text control test"};
  widgets_testing::test_root<ui::FrameWindow> root;
  percent_field field;
  widgets_testing::recording_widget elsewhere;
  int accelerated = 0;

  void SetUp() override {
    module.AddString(ui::AFX_IDS_APP_TITLE, "text control");
    module.AddAccelerators(frame_id, {{ui::FVIRTKEY, '7', accelerator_command}});
    root.commands().On(accelerator_command, [this] { ++accelerated; });
    field.SetBounds({10, 10, 80, 30});
    elsewhere.SetBounds({100, 10, 150, 30});
    root.AddChild(&field);
    root.AddChild(&elsewhere);
    ASSERT_TRUE(root.LoadFrame(frame_id, module, {0, 0, 200, 60}));
  }

  // The edit the click on the field opens, or null.
  ui::EditControl* Open() {
    ui::test::Advance(ui::GetDoubleClickTime() + 1);
    ui::test::Click(root.id(), {20, 20});
    return dynamic_cast<ui::EditControl*>(ui::FromId(ui::test::ShownEdit(root.id())));
  }
};

TEST_F(TextControl, EnterAppliesTheTypedTextOnceAndClosesTheEdit) {
  ui::EditControl* edit = Open();
  ASSERT_NE(edit, nullptr);
  EXPECT_TRUE(field.IsEditing());
  EXPECT_EQ(edit->GetText(), "50%");
  EXPECT_EQ(edit->GetSelectedText(), "50%");
  ui::test::TypeKeys(edit->id(), "75");
  ui::test::PressKey(edit->id(), ui::VK_RETURN);
  ui::test::Flush();
  EXPECT_EQ(field.parsed, (std::vector<std::string>{"75"}));
  EXPECT_FALSE(field.IsEditing());
  EXPECT_EQ(field.value, 75);
  ui::test::Click(root.id(), {120, 20});  // the focus moving on later parses nothing more
  EXPECT_EQ(field.parsed.size(), 1u);
}

TEST_F(TextControl, EscapeClosesTheEditWithoutApplying) {
  ui::EditControl* edit = Open();
  ASSERT_NE(edit, nullptr);
  ui::test::TypeKeys(edit->id(), "75");
  ui::test::PressKey(edit->id(), ui::VK_ESCAPE);
  ui::test::Flush();
  EXPECT_TRUE(field.parsed.empty());
  EXPECT_FALSE(field.IsEditing());
  EXPECT_EQ(field.value, 50);
}

TEST_F(TextControl, LeavingTheEditAppliesItOnce) {
  ui::EditControl* edit = Open();
  ASSERT_NE(edit, nullptr);
  ui::test::TypeKeys(edit->id(), "20");
  ui::test::Flush();
  ui::test::Click(root.id(), {120, 20});
  EXPECT_EQ(field.parsed, (std::vector<std::string>{"20"}));
  EXPECT_FALSE(field.IsEditing());
}

TEST_F(TextControl, AFailingParseIsDroppedAndTheValueShowsAgain) {
  ui::EditControl* edit = Open();
  ASSERT_NE(edit, nullptr);
  ui::test::TypeKeys(edit->id(), "lots");
  ui::test::PressKey(edit->id(), ui::VK_RETURN);
  ui::test::Flush();
  EXPECT_EQ(field.parsed, (std::vector<std::string>{"lots"}));
  EXPECT_EQ(app.uncaught, 0);
  EXPECT_FALSE(field.IsEditing());
  ui::EditControl* again = Open();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->GetText(), "50%");
}

TEST_F(TextControl, KeysTypedIntoTheEditReachNoAccelerator) {
  root.SetFocus();
  ui::test::KeyDown('7');
  ui::test::KeyUp('7');
  ASSERT_EQ(accelerated, 1);  // the key is an accelerator of the frame
  ui::EditControl* edit = Open();
  ASSERT_NE(edit, nullptr);
  ui::test::TypeKeys(edit->id(), "7");
  ui::test::Flush();
  EXPECT_EQ(accelerated, 1);
  EXPECT_EQ(edit->GetText(), "7");
}

TEST_F(TextControl, ANotEditableControlOpensNoEdit) {
  field.SetEditable(false);
  EXPECT_EQ(Open(), nullptr);
  EXPECT_FALSE(field.IsEditing());
}

}  // namespace
