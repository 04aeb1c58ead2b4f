#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>

#include "platform/ui/application.h"
#include "platform/ui/data_exchange.h"
#include "platform/ui/dialog.h"
#include "tests/platform/ui/harness/dialog_input.h"
#include "platform/ui/edit_control.h"
#include "platform/ui/message_box.h"
#include "platform/ui/prompter.h"
#include "tests/platform/ui/harness/test.h"
#include "tests/platform/ui/captured_failures.h"
#include "tests/platform/ui/cancel_presses.h"
#include "tests/platform/ui/recording_window.h"

namespace {

using ui::DialogItemType;
using ui::test::Prompt;
using ui::test::PromptKind;

constexpr unsigned frame_field = 1001;
constexpr unsigned go_to_frame = 190;

// A frame-number dialog as the application's: a label, the number's edit, OK and Cancel.
ui::DialogTemplate number_layout() {
  ui::DialogTemplate layout;
  layout.caption = "Go to Frame";
  layout.cx = 150;
  layout.cy = 46;
  layout.items = {
      {DialogItemType::text, 0xFFFF, "Frame #", 7, 9, 32, 8, 0},
      {DialogItemType::edit, frame_field, "", 40, 7, 50, 14, ui::ES_AUTOHSCROLL | ui::WS_TABSTOP},
      {DialogItemType::button, ui::IDOK, "OK", 97, 7, 46, 14, ui::BS_DEFPUSHBUTTON | ui::WS_TABSTOP},
      {DialogItemType::button, ui::IDCANCEL, "Cancel", 97, 25, 46, 14, ui::WS_TABSTOP},
  };
  return layout;
}

const ui::ResourceModule& module() {
  static const ui::ResourceModule m = [] {
    ui::ResourceModule r("dialogs");
    r.AddDialog(go_to_frame, number_layout());
    return r;
  }();
  return m;
}

struct number_dialog : ui::Dialog {
  number_dialog() : Dialog(module(), go_to_frame) {}
  int number = 0;
  int cancelled = 0;
  std::vector<std::pair<unsigned, unsigned>> commands;

  void OnCommand(unsigned id, unsigned code) override {
    commands.emplace_back(id, code);
    Dialog::OnCommand(id, code);
  }

 protected:
  void DoDataExchange(ui::DataExchange& exchange) override { exchange.Int(frame_field, number); }
  void OnCancel() override {
    ++cancelled;
    Dialog::OnCancel();
  }
};

const auto the_dialog = [](const Prompt& p) { return p.kind == PromptKind::dialog && p.resource == go_to_frame; };

TEST(DialogInt, AcceptsBlanksAroundASignedNumberWithin32Bits) {
  struct Case {
    const char* text;
    std::optional<int> value;
  };
  const Case cases[] = {
      {"99", 99},          {" -5 ", -5},         {"+7", 7},           {"\t12\t", 12},
      {"0", 0},            {"-2147483648", INT32_MIN}, {"2147483647", INT32_MAX},
      {"2147483648", {}},  {"-2147483649", {}},  {"99999999999999999999", {}},
      {"abc", {}},         {"", {}},             {"   ", {}},          {"-", {}},
      {"1 2", {}},         {"0x10", {}},         {"- 5", {}},         {"+-5", {}},
      {"5a", {}},          {"1.5", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ui::ParseDialogInt(c.text), c.value);
  }
}

TEST(Dialog, RefusesANonNumberWithItsWarningAndStaysOpen) {
  ui_testing::recording_window main;
  ASSERT_TRUE(main.Create(nullptr, {0, 0, 400, 300}));
  number_dialog dialog;
  dialog.number = 100;
  std::string shown;
  bool open_after_refusal = false;
  unsigned focused = 0;
  bool owner_enabled = true;
  ui::test::ExpectPrompt(ui::test::TextIs("Please enter an integer."), ui::IDOK);
  ui::test::ExpectPrompt(ui::test::TextIs("Please enter an integer."), ui::IDOK);
  ui::test::ExpectPrompt(the_dialog, [&](const Prompt& p) {
    shown = p.dialog->GetDlgItemText(frame_field);
    owner_enabled = main.IsWindowEnabled();
    p.dialog->SetDlgItemText(frame_field, "abc");
    ui::test::PressItem(*p.dialog, ui::IDOK);
    p.dialog->SetDlgItemText(frame_field, "2147483648");
    ui::test::PressEnter(*p.dialog);
    open_after_refusal = p.dialog->IsWindowVisible();
    focused = p.dialog->FocusedItem();
    p.dialog->SetDlgItemText(frame_field, " -5 ");
    return ui::IDOK;
  });
  EXPECT_EQ(dialog.DoModal(), ui::IDOK);
  EXPECT_EQ(shown, "100") << "OnInitDialog moves the member in";
  EXPECT_TRUE(open_after_refusal);
  EXPECT_EQ(focused, frame_field);
  EXPECT_FALSE(owner_enabled);
  EXPECT_TRUE(main.IsWindowEnabled());
  EXPECT_EQ(dialog.number, -5);
  EXPECT_FALSE(dialog.exists()) << "a modal dialog's window ends with its loop";
  const auto history = ui::test::PromptHistory();
  ASSERT_EQ(history.size(), 3u);
  EXPECT_EQ(history[0].icon, ui::BoxIcon::warning);
  EXPECT_EQ(history[2].kind, PromptKind::dialog);
  EXPECT_EQ(history[2].caption, "Go to Frame");
  EXPECT_EQ(history[2].answer, ui::IDOK);
}

// The first item that takes the focus has it when the dialog shows, an edit with its text
// selected: the number typed replaces the one shown, as in a Windows dialog.
TEST(Dialog, TheFirstEditHasTheFocusWithItsTextSelected) {
  ui_testing::recording_window main;
  ASSERT_TRUE(main.Create(nullptr, {0, 0, 400, 300}));
  number_dialog dialog;
  dialog.number = 2;
  unsigned focused = 0;
  ui::test::ExpectPrompt(the_dialog, [&](const Prompt& p) {
    focused = p.dialog->FocusedItem();
    ui::test::PressKey(*p.dialog, '6');
    return ui::IDOK;
  });
  EXPECT_EQ(dialog.DoModal(), ui::IDOK);
  EXPECT_EQ(focused, frame_field);
  EXPECT_EQ(dialog.number, 6);
}

TEST(Dialog, CancelEscAndTheCloseBoxAllCancel) {

  for (const auto& c : ui_testing::cancel_presses()) {
    SCOPED_TRACE(c.name);
    number_dialog dialog;
    dialog.number = 3;
    ui::test::ExpectPrompt(the_dialog, [&](const Prompt& p) {
      p.dialog->SetDlgItemText(frame_field, "abc");  // not read: nothing validates a cancel
      c.press(*p.dialog);
      return 0;  // already ended
    });
    ui_testing::captured_failures failures;  // pressing 0 on an ended dialog is nothing
    EXPECT_EQ(dialog.DoModal(), ui::IDCANCEL);
    EXPECT_EQ(dialog.cancelled, 1);
    EXPECT_EQ(dialog.number, 3);
    EXPECT_EQ(dialog.commands.back(), std::make_pair(ui::IDCANCEL + 0u, ui::BN_CLICKED));
    EXPECT_TRUE(failures.all().empty());
  }
}

TEST(Dialog, ItemsSendTheirCommandsAndADisabledButtonNothing) {
  ui::DialogTemplate layout = number_layout();
  layout.items.push_back({DialogItemType::check_box, 1002, "Loop", 7, 25, 60, 10, ui::WS_TABSTOP});
  struct recording : ui::Dialog {
    using Dialog::Dialog;
    std::vector<std::pair<unsigned, unsigned>> commands;
    void OnCommand(unsigned id, unsigned code) override {
      commands.emplace_back(id, code);
      Dialog::OnCommand(id, code);
    }
  } dialog(layout);
  ASSERT_TRUE(dialog.CreateModeless());
  dialog.SetDlgItemText(frame_field, "12");
  ui::test::PressItem(dialog, 1002);
  dialog.EnableItem(ui::IDOK, false);
  ui::test::PressItem(dialog, ui::IDOK);
  const std::vector<std::pair<unsigned, unsigned>> expected = {{frame_field, ui::EN_CHANGE}, {1002, ui::BN_CLICKED}};
  EXPECT_EQ(dialog.commands, expected);
  EXPECT_TRUE(dialog.IsDlgButtonChecked(1002));
  EXPECT_FALSE(dialog.IsItemEnabled(ui::IDOK));
  EXPECT_EQ(dialog.GetDlgItemText(0xFFFF), "Frame #");
  EXPECT_EQ(dialog.GetDlgItemText(4242), "") << "an id the dialog lacks";
}

TEST(Dialog, PlacesItemsInFixedDialogUnits) {
  ui::Dialog dialog(number_layout());
  ASSERT_TRUE(dialog.CreateModeless());
  // x × 6/4 and y × 13/8, each edge on its own.
  EXPECT_EQ(dialog.ItemRect(frame_field), (gdi::rect{60, 11, 135, 34}));
  EXPECT_EQ(dialog.ItemRect(ui::IDCANCEL), (gdi::rect{146, 41, 215, 63}));
  EXPECT_EQ(ui::DialogUnitsToPixels(7, 7, 172, 10), (gdi::rect{11, 11, 269, 28}));
  EXPECT_EQ(ui::DialogUnitsY(58), 94);
}

TEST(Dialog, ModalIsCentredOverItsOwner) {
  ui_testing::recording_window main;
  ASSERT_TRUE(main.Create(nullptr, {100, 80, 700, 480}));
  number_dialog dialog;
  gdi::rect at;
  ui::test::ExpectPrompt(the_dialog, [&](const Prompt& p) {
    at = p.dialog->GetWindowRect();
    return ui::IDCANCEL;
  });
  dialog.DoModal();
  const gdi::rect owner = main.GetWindowRect();
  EXPECT_NEAR((at.left + at.right) / 2, (owner.left + owner.right) / 2, 1);
  EXPECT_NEAR((at.top + at.bottom) / 2, (owner.top + owner.bottom) / 2, 1);
}

TEST(Dialog, ModalLoopDispatchesWithoutIdleAndEndsWithTheGivenResult) {
  struct idle_counting_app : ui::Application {
    int idle = 0;
    bool OnIdle(long) override {
      ++idle;
      return false;
    }
  } app;
  ui_testing::recording_window main;
  ASSERT_TRUE(main.Create(nullptr, {0, 0, 400, 300}));
  ui::DialogTemplate layout = number_layout();
  layout.items.push_back({DialogItemType::button, 1002, "Apply", 7, 25, 40, 14, ui::WS_TABSTOP});
  struct applying : ui::Dialog {
    using Dialog::Dialog;
    void OnCommand(unsigned id, unsigned code) override {
      if (id == 1002) return EndDialog(1002);
      Dialog::OnCommand(id, code);
    }
  } dialog(layout);
  bool ran = false;
  ui::test::ExpectPrompt(ui::test::KindIs(PromptKind::dialog), [&](const Prompt& p) {
    ui::PostTask(main.id(), [&ran, d = p.dialog] {
      ran = true;
      ui::test::PressItem(*d, 1002);
    });
    return ui::test::LeaveOpen;
  });
  EXPECT_EQ(dialog.DoModal(), 1002);
  EXPECT_TRUE(ran);
  EXPECT_EQ(app.idle, 0);
}

TEST(Dialog, AModalDialogWhoseOwnerGoesEndsWithoutHanging) {
  ui_testing::recording_window main;
  ASSERT_TRUE(main.Create(nullptr, {0, 0, 400, 300}));
  number_dialog dialog;
  ui::test::ExpectPrompt(the_dialog, [&](const Prompt&) {
    ui::PostTask(main.id(), [&main] { main.DestroyWindow(); });
    return ui::test::LeaveOpen;
  });
  EXPECT_EQ(dialog.DoModal(), -1);
  EXPECT_FALSE(dialog.exists());
}

TEST(Dialog, AnUnexpectedModalDialogFailsAndIsCancelled) {
  ui_testing::captured_failures failures;
  number_dialog dialog;
  EXPECT_EQ(dialog.DoModal(), ui::IDCANCEL);
  ASSERT_EQ(failures.all().size(), 1u);
  EXPECT_NE(failures.all()[0].find("Go to Frame"), std::string::npos);
}

TEST(Dialog, AnswerThatLeavesItOpenFailsAndCancels) {
  ui_testing::captured_failures failures;
  number_dialog dialog;
  ui::test::ExpectPrompt(the_dialog, [](const Prompt& p) {
    p.dialog->SetDlgItemText(frame_field, "x");
    return ui::IDOK;
  });
  ui::test::ExpectPrompt(ui::test::TextIs("Please enter an integer."), ui::IDOK);
  EXPECT_EQ(dialog.DoModal(), ui::IDCANCEL);
  ASSERT_EQ(failures.all().size(), 1u);
  EXPECT_NE(failures.all()[0].find("stayed open"), std::string::npos);
}

TEST(Dialog, AMissingTemplateIsRefused) {
  ui::Dialog dialog(module(), 4711);
  EXPECT_EQ(dialog.DoModal(), -1);
  EXPECT_FALSE(dialog.CreateModeless());
  EXPECT_TRUE(ui::test::PromptHistory().empty());
}

TEST(Dialog, ModelessEndDialogHidesAndTheLoopGoesOn) {
  ui_testing::recording_window main;
  ASSERT_TRUE(main.Create(nullptr, {0, 0, 400, 300}));
  number_dialog dialog;
  dialog.number = 8;
  ASSERT_TRUE(dialog.CreateModeless());
  EXPECT_FALSE(dialog.IsWindowVisible()) << "created hidden";
  EXPECT_EQ(dialog.GetDlgItemText(frame_field), "8");
  dialog.ShowWindow(true);
  EXPECT_TRUE(main.IsWindowEnabled()) << "a plain modeless dialog leaves its owner alone";
  bool ran = false;
  ui::PostTask(main.id(), [&] { ran = true; });
  ui::test::Flush();
  EXPECT_TRUE(ran);
  ui::test::PressItem(dialog, ui::IDOK);
  EXPECT_FALSE(dialog.IsWindowVisible());
  EXPECT_TRUE(dialog.exists());
  dialog.DestroyWindow();
  EXPECT_FALSE(dialog.exists());
}

TEST(Dialog, ABoxOfTheDialogIsOwnedByIt) {
  number_dialog dialog;
  ASSERT_TRUE(dialog.CreateModeless());
  ui::test::ExpectPrompt(ui::test::TextIs("Please enter an integer."), ui::IDOK);
  dialog.SetDlgItemText(frame_field, "no");
  EXPECT_FALSE(dialog.UpdateData(true));
  EXPECT_EQ(ui::test::PromptHistory().at(0).owner, dialog.id());
  EXPECT_EQ(ui::test::PromptHistory().at(0).caption, ui::AppName());
}

}  // namespace
