#pragma once
// A property control factory for tests, installed for its lifetime. Its controls expose their
// binding, record the states and fonts they are given, and act as the widget framework's
// controls do when the user edits them.
#include <memory>
#include <string>
#include <vector>

#include "model/types/property_control_factory.h"

namespace test {

enum class control_kind { text, check, drop_down };

class fake_control : public PropertyControl {
 public:
  fake_control(control_kind kind, std::unique_ptr<TextBinding> text, std::unique_ptr<CheckBinding> check,
               std::unique_ptr<DropDownBinding> drop_down, int* live);
  ~fake_control() override;

  bool QueryFlag() override { return false; }
  void Commit() override;
  void Refresh() override;
  void SetFont(gdi::font* font) override { this->font = font; }
  void SetState(int state) override { states.push_back(state); }

  control_kind kind;
  // Every state given, in order; a control never given one is editable.
  std::vector<int> states;
  int state() const { return states.empty() ? PropertyControl::editable : states.back(); }
  gdi::font* font = nullptr;
  int refreshes = 0;

  // The binding of the kind; null for the others.
  TextBinding* text() const { return text_.get(); }
  CheckBinding* check() const { return check_.get(); }
  DropDownBinding* drop_down() const { return drop_down_.get(); }

  // The text shown: the common value, or nothing.
  std::string shown() const;
  // The user types a text into an editable control and commits it; an invalid one is dropped
  // without a message, as the in-place edit does. True when the binding took the text.
  bool type(const std::string& text);
  // A click on a check control; only an editable one reacts.
  void click();
  // The user picks entry i from an editable drop-down's menu.
  void choose(int i);
  // A click on an editable drop-down's name: the next entry, or the first when the objects
  // disagree.
  void click_name();

 private:
  bool apply_pending();

  std::unique_ptr<TextBinding> text_;
  std::unique_ptr<CheckBinding> check_;
  std::unique_ptr<DropDownBinding> drop_down_;
  std::string pending_;
  bool has_pending_ = false;
  int* live_;
};

class fake_control_factory final : public PropertyControlFactory {
 public:
  fake_control_factory();
  ~fake_control_factory();
  fake_control_factory(const fake_control_factory&) = delete;
  fake_control_factory& operator=(const fake_control_factory&) = delete;

  std::unique_ptr<PropertyControl> CreateTextControl(std::unique_ptr<TextBinding> binding) override;
  std::unique_ptr<PropertyControl> CreateCheckControl(std::unique_ptr<CheckBinding> binding) override;
  std::unique_ptr<PropertyControl> CreateDropDownControl(std::unique_ptr<DropDownBinding> binding) override;

  // Controls made and not yet destroyed.
  int live() const { return live_; }
  int made() const { return made_; }

 private:
  PropertyControlFactory* previous_;
  int live_ = 0;
  int made_ = 0;
};

}  // namespace test
