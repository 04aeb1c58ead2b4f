// The property controls over fake bindings: what they draw in each state, what a click does,
// and what becomes of typed text.
#include <gtest/gtest.h>

#include <charconv>
#include <stdexcept>

#include "platform/ui/application.h"
#include "platform/ui/edit_control.h"
#include "platform/ui/input.h"
#include "platform/ui/popup_menu.h"
#include "platform/ui/sys_color.h"
#include "tests/platform/ui/harness/test.h"
#include "tests/widgets/recording_widget.h"
#include "widgets/internal/check_control.h"
#include "widgets/internal/drop_down_control.h"
#include "widgets/internal/property_text_control.h"

namespace {

gdi::colorref colour_at(const gdi::surface& s, int x, int y) {
  const gdi::surface_pixel p = s.pixel(x, y);
  return gdi::RGB(p.r, p.g, p.b);
}

// The darkest pixel of an area: the colour of text drawn there in full.
gdi::colorref darkest(const gdi::surface& s, const gdi::rect& area) {
  gdi::colorref best = gdi::RGB(255, 255, 255);
  int best_sum = 3 * 255 + 1;
  for (int y = area.top; y < area.bottom; ++y)
    for (int x = area.left; x < area.right; ++x) {
      const gdi::surface_pixel p = s.pixel(x, y);
      if (p.r + p.g + p.b < best_sum) {
        best_sum = p.r + p.g + p.b;
        best = gdi::RGB(p.r, p.g, p.b);
      }
    }
  return best;
}

bool all_of(const gdi::surface& s, const gdi::rect& area, gdi::colorref colour) {
  for (int y = area.top; y < area.bottom; ++y)
    for (int x = area.left; x < area.right; ++x)
      if (colour_at(s, x, y) != colour) return false;
  return true;
}

struct fake_choices final : DropDownBinding {
  bool agreed = true;
  int index = 1;
  std::vector<std::string>* log;
  mutable std::vector<std::string> named;  // the names asked for, in order
  explicit fake_choices(std::vector<std::string>* l) : log(l) {}
  int GetCount() const override { return 3; }
  std::string GetChoiceName(int i) const override {
    return named.emplace_back(std::vector<std::string>{"Alpha", "Beta", "Gamma"}.at(i));
  }
  std::string GetOtherName() const override { return named.emplace_back("Custom"); }
  bool GetCurrentIndex(int& i) const override {
    i = index;
    return agreed;
  }
  void Select(int i) override { log->push_back("select " + std::to_string(i)); }
};

struct PropertyControls : testing::Test {
  widgets_testing::test_root<> root;
  widgets_testing::recording_widget backdrop;  // what shows where a control draws nothing
  std::vector<std::string> log;

  void SetUp() override {
    backdrop.SetBounds({0, 0, 120, 40});
    root.AddChild(&backdrop);
    ASSERT_TRUE(root.Open(120, 40));
  }

  gdi::surface Picture() {
    root.Invalidate();
    ui::test::Flush();
    return ui::test::Snapshot(root.id());
  }
};

TEST_F(PropertyControls, DropDownDrawsAndReactsByStateAndCurrentChoice) {
  struct current {
    bool agreed;
    int index;
    const char* shown;
  };
  const current currents[] = {{true, 1, "Beta"}, {false, 1, "Beta"}, {true, -1, "Custom"}, {false, -1, "Custom"}};
  const gdi::rect bounds{10, 10, 110, 26};
  for (int state : {0, 1, 2})
    for (const current& c : currents) {
      SCOPED_TRACE("state " + std::to_string(state) + ", agreed " + std::to_string(c.agreed) + ", index " +
                   std::to_string(c.index));
      log.clear();
      auto binding = std::make_unique<fake_choices>(&log);
      binding->agreed = c.agreed;
      binding->index = c.index;
      const fake_choices* choices = binding.get();
      MyFC::DropDownControl control(std::move(binding));
      control.SetBounds(bounds);
      root.AddChild(&control);
      control.SetState(state);
      const gdi::surface picture = Picture();
      const gdi::rect button = control.ButtonRect().offset(bounds.left, bounds.top);
      const gdi::rect name{bounds.left, bounds.top, button.left, bounds.bottom};
      const gdi::colorref face = ui::GetSysColor(ui::COLOR_BTNFACE);
      if (state == 2) {
        EXPECT_TRUE(all_of(picture, bounds, backdrop.fill)) << "nothing drawn";
        EXPECT_TRUE(choices->named.empty());
      } else {
        EXPECT_EQ(choices->named, std::vector<std::string>{c.shown});
        const gdi::colorref text = c.agreed && state != 1 ? gdi::RGB(0, 0, 0) : ui::GetSysColor(ui::COLOR_BTNSHADOW);
        EXPECT_EQ(darkest(picture, name), text);
        EXPECT_EQ(colour_at(picture, button.left, button.top) == face, state != 0) << "the button's light edge";
      }
      std::vector<std::string> menu_items;
      unsigned checked = 0;
      ui::test::ExpectPopupMenu([&](const ui::Menu& menu) {
        for (int i = 0; i < menu.GetMenuItemCount(); ++i) {
          menu_items.push_back(menu.GetMenuString(i));
          if ((menu.GetMenuState(i) & ui::MF_CHECKED) != 0) checked = menu.GetMenuItemID(i);
        }
        return 3u;
      });
      ui::test::Click(root.id(), {button.left + 3, button.top + 3});
      ui::test::Advance(ui::GetDoubleClickTime() + 1);
      ui::test::Click(root.id(), {name.left + 5, name.top + 5});
      if (state == 0) {
        EXPECT_TRUE(ui::test::AllPromptsCame());
        EXPECT_EQ(menu_items, (std::vector<std::string>{"Alpha", "Beta", "Gamma"}));
        EXPECT_EQ(checked, c.agreed && c.index == 1 ? 2u : 0u) << "a check at the current index when agreed";
        const int next = c.agreed ? (c.index + 1) % 3 : 0;
        EXPECT_EQ(log, (std::vector<std::string>{"select 2", "select " + std::to_string(next)}));
      } else {
        EXPECT_FALSE(ui::test::AllPromptsCame()) << "no menu outside state 0";
        EXPECT_TRUE(log.empty());
      }
      ui::test::Advance(ui::GetDoubleClickTime() + 1);
    }
}

TEST_F(PropertyControls, ADismissedDropDownMenuSelectsNothing) {
  MyFC::DropDownControl control(std::make_unique<fake_choices>(&log));
  control.SetBounds({10, 10, 110, 26});
  root.AddChild(&control);
  ui::test::ExpectPopupMenu([](const ui::Menu&) { return 0u; });
  const gdi::rect button = control.ButtonRect();
  ui::test::Click(root.id(), {10 + button.left + 3, 13});
  EXPECT_TRUE(ui::test::AllPromptsCame());
  EXPECT_TRUE(log.empty());
}

TEST_F(PropertyControls, ANameClickWithDisagreeingObjectsSelectsTheFirstChoice) {
  auto binding = std::make_unique<fake_choices>(&log);
  binding->agreed = false;
  binding->index = 2;
  MyFC::DropDownControl control(std::move(binding));
  control.SetBounds({10, 10, 110, 26});
  root.AddChild(&control);
  ui::test::Click(root.id(), {15, 15});
  EXPECT_EQ(log, (std::vector<std::string>{"select 0"}));
}

// An int property's text as the model reads it: leading blanks skipped, nothing after the number.
struct int_text final : TextBinding {
  int value = 5;
  bool Format(std::string& text) const override {
    text = std::to_string(value);
    return true;
  }
  void Parse(const std::string& text) override {
    const char* first = text.c_str();
    while (*first == ' ') ++first;
    int parsed = 0;
    const auto [end, error] = std::from_chars(first, text.c_str() + text.size(), parsed);
    if (error != std::errc() || end != text.c_str() + text.size() || first == end)
      throw std::runtime_error("Invalid property value");
    value = parsed;
  }
};

struct recording_app final : ui::Application {
  int uncaught = 0;
  void OnUncaughtException(std::exception_ptr) override { ++uncaught; }
};

// The edit the click opens, or null.
ui::EditControl* OpenEdit(ui::window_id window, gdi::point at) {
  ui::test::Advance(ui::GetDoubleClickTime() + 1);
  ui::test::Click(window, at);
  return dynamic_cast<ui::EditControl*>(ui::FromId(ui::test::ShownEdit(window)));
}

// A text control over an int in the test window.
struct PropertyTextControls : PropertyControls {
  recording_app app;
  int_text* text = nullptr;
  std::unique_ptr<MyFC::PropertyTextControl> control;

  void SetUp() override {
    PropertyControls::SetUp();
    auto binding = std::make_unique<int_text>();
    text = binding.get();
    control = std::make_unique<MyFC::PropertyTextControl>(std::move(binding));
    control->SetBounds({10, 10, 110, 26});
    root.AddChild(control.get());
    root.ShowWindow(true);
  }
  ui::EditControl* Open() { return OpenEdit(root.id(), {20, 15}); }
};

// No message box comes either: the harness fails a test on a box it did not expect.
TEST_F(PropertyTextControls, TypedTextIsParsedAndARejectedOneBringsThePreviousTextBack) {
  ui::EditControl* edit = Open();
  ASSERT_NE(edit, nullptr);
  ui::test::TypeKeys(edit->id(), "12a");
  ui::test::PressKey(edit->id(), ui::VK_RETURN);
  ui::test::Flush();
  EXPECT_EQ(text->value, 5);
  EXPECT_EQ(app.uncaught, 0);

  edit = Open();
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->GetText(), "5") << "the previous text is back";
  edit->SetText("");
  ui::test::TypeKeys(edit->id(), " 12");
  ui::test::PressKey(edit->id(), ui::VK_RETURN);
  ui::test::Flush();
  EXPECT_EQ(text->value, 12);
}

TEST_F(PropertyTextControls, StatesSetVisibilityAndEditing) {
  struct case_ {
    int state;
    bool visible, editable;
  };
  EXPECT_TRUE(control->IsVisible());
  EXPECT_TRUE(control->IsEnabled()) << "a new control is editable";
  for (const case_& c : {case_{1, true, false}, case_{2, false, false}, case_{0, true, true}, case_{2, false, false},
                         case_{1, true, false}}) {
    SCOPED_TRACE("state " + std::to_string(c.state));
    control->SetState(c.state);
    EXPECT_EQ(control->IsVisible(), c.visible);
    EXPECT_EQ(control->IsEnabled(), c.editable);
  }
  // An unchanged state leaves the flags alone.
  control->SetEditable(true);
  control->SetState(1);
  EXPECT_TRUE(control->IsEnabled());
}

TEST_F(PropertyTextControls, CommitAppliesAndRefreshDropsTheOpenEdit) {
  ui::EditControl* edit = Open();
  ASSERT_NE(edit, nullptr);
  edit->SetText("8");
  control->Refresh();
  EXPECT_FALSE(control->IsEditing());
  EXPECT_EQ(text->value, 5);
  edit = Open();
  ASSERT_NE(edit, nullptr);
  edit->SetText("9");
  control->Commit();
  EXPECT_FALSE(control->IsEditing());
  EXPECT_EQ(text->value, 9);
}

struct fake_check final : CheckBinding {
  bool value = true, agreed = true;
  int toggles = 0;
  bool GetValue(bool& v) const override {
    v = value;
    return agreed;
  }
  void Toggle() override { ++toggles; }
};

TEST_F(PropertyControls, CheckControlTogglesOnlyWhenEditable) {
  auto binding = std::make_unique<fake_check>();
  fake_check* check = binding.get();
  MyFC::CheckControl control(std::move(binding));
  control.SetBounds({10, 10, 110, 26});
  root.AddChild(&control);
  for (int state : {1, 2, 0}) {
    control.SetState(state);
    ui::test::Advance(ui::GetDoubleClickTime() + 1);
    ui::test::Click(root.id(), {17, 18});
  }
  EXPECT_EQ(check->toggles, 1);
}

TEST_F(PropertyControls, CheckControlShowsATickOnlyWhenTheObjectsAgree) {
  auto binding = std::make_unique<fake_check>();
  fake_check* check = binding.get();
  MyFC::CheckControl control(std::move(binding));
  control.SetBounds({10, 10, 110, 26});
  root.AddChild(&control);
  const gdi::rect box{12, 12, 12 + MyFC::CheckControlBox::side, 12 + MyFC::CheckControlBox::side};
  const gdi::rect inside{box.left + 1, box.top + 1, box.right - 1, box.bottom - 1};
  EXPECT_EQ(darkest(Picture(), inside), ui::GetSysColor(ui::COLOR_WINDOWTEXT)) << "agreeing on true: a tick";
  check->agreed = false;
  EXPECT_EQ(darkest(Picture(), inside), ui::GetSysColor(ui::COLOR_WINDOW)) << "disagreeing: no value";
  check->agreed = true;
  check->value = false;
  EXPECT_EQ(darkest(Picture(), inside), ui::GetSysColor(ui::COLOR_WINDOW));
}

}  // namespace
