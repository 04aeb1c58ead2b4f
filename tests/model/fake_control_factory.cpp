#include "tests/model/fake_control_factory.h"

#include <stdexcept>
#include <utility>

#include "model/control_factory.h"

namespace test {

fake_control::fake_control(control_kind kind, std::unique_ptr<TextBinding> text,
                           std::unique_ptr<CheckBinding> check, std::unique_ptr<DropDownBinding> drop_down,
                           int* live)
    : kind(kind), text_(std::move(text)), check_(std::move(check)), drop_down_(std::move(drop_down)), live_(live) {
  ++*live_;
}

fake_control::~fake_control() { --*live_; }

void fake_control::Commit() { apply_pending(); }

bool fake_control::apply_pending() {
  if (!has_pending_) return false;
  has_pending_ = false;
  try {
    text_->Parse(pending_);
    return true;
  } catch (const std::runtime_error&) {
    // The edit shows the previous text again, without a message; the model is as it was.
    return false;
  }
}

void fake_control::Refresh() {
  has_pending_ = false;
  ++refreshes;
}

std::string fake_control::shown() const {
  std::string text;
  if (kind == control_kind::text) {
    text_->Format(text);
  } else if (kind == control_kind::check) {
    bool value = false;
    if (check_->GetValue(value)) text = value ? "checked" : "unchecked";
  } else {
    int index = -1;
    drop_down_->GetCurrentIndex(index);
    text = index < 0 ? drop_down_->GetOtherName() : drop_down_->GetChoiceName(index);
  }
  return text;
}

bool fake_control::type(const std::string& text) {
  if (kind != control_kind::text || state() != PropertyControl::editable) return false;
  pending_ = text;
  has_pending_ = true;
  return apply_pending();
}

void fake_control::click() {
  if (kind == control_kind::check && state() == PropertyControl::editable) check_->Toggle();
}

void fake_control::choose(int i) {
  if (kind == control_kind::drop_down && state() == PropertyControl::editable) drop_down_->Select(i);
}

void fake_control::click_name() {
  if (kind != control_kind::drop_down || state() != PropertyControl::editable) return;
  int index = -1;
  const bool agree = drop_down_->GetCurrentIndex(index);
  drop_down_->Select(agree ? (index + 1) % drop_down_->GetCount() : 0);
}

fake_control_factory::fake_control_factory() : previous_(SetPropertyControlFactory(this)) {}

fake_control_factory::~fake_control_factory() { SetPropertyControlFactory(previous_); }

std::unique_ptr<PropertyControl> fake_control_factory::CreateTextControl(std::unique_ptr<TextBinding> binding) {
  ++made_;
  return std::make_unique<fake_control>(control_kind::text, std::move(binding), nullptr, nullptr, &live_);
}

std::unique_ptr<PropertyControl> fake_control_factory::CreateCheckControl(std::unique_ptr<CheckBinding> binding) {
  ++made_;
  return std::make_unique<fake_control>(control_kind::check, nullptr, std::move(binding), nullptr, &live_);
}

std::unique_ptr<PropertyControl> fake_control_factory::CreateDropDownControl(
    std::unique_ptr<DropDownBinding> binding) {
  ++made_;
  return std::make_unique<fake_control>(control_kind::drop_down, nullptr, nullptr, std::move(binding), &live_);
}

}  // namespace test
