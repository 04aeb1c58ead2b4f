#include "tests/gridset/fake_properties.h"

#include <charconv>
#include <stdexcept>

namespace gridset_testing {
namespace {

// The value as text, read back as the model reads an int: leading blanks skipped, nothing after.
class value_text final : public TextBinding {
 public:
  explicit value_text(fake_property& property) : property_(property) {}
  bool Format(std::string& text) const override {
    text = std::to_string(property_.value);
    return true;
  }
  void Parse(const std::string& text) override {
    const char* first = text.c_str();
    const char* last = first + text.size();
    while (first != last && *first == ' ') ++first;
    int parsed = 0;
    const auto [end, error] = std::from_chars(first, last, parsed);
    if (error != std::errc() || end != last) throw std::runtime_error("Invalid property value");
    property_.value = parsed;
    property_.note("Set " + std::to_string(parsed));
    if (property_.on_set) property_.on_set();
  }

 private:
  fake_property& property_;
};

class value_check final : public CheckBinding {
 public:
  explicit value_check(fake_property& property) : property_(property) {}
  bool GetValue(bool& value) const override {
    value = property_.value != 0;
    return true;
  }
  void Toggle() override {
    property_.value = property_.value != 0 ? 0 : 1;
    property_.note("Toggle");
  }

 private:
  fake_property& property_;
};

class value_choice final : public DropDownBinding {
 public:
  explicit value_choice(fake_property& property) : property_(property) {}
  int GetCount() const override { return 3; }
  std::string GetChoiceName(int i) const override { return std::vector<std::string>{"Live", "Still", "Held"}.at(i); }
  std::string GetOtherName() const override { return {}; }
  bool GetCurrentIndex(int& index) const override {
    index = property_.value >= 0 && property_.value < 3 ? property_.value : -1;
    return true;
  }
  void Select(int i) override {
    property_.value = i;
    property_.note("Select " + std::to_string(i));
  }

 private:
  fake_property& property_;
};

}  // namespace

std::string fake_property::Hint(const ObjectList&) {
  note("Hint");
  return hint;
}

PropertyControl* fake_property::CreateControl(const ObjectList&) {
  note("CreateControl");
  switch (kind_) {
    case kind::value: return factory_.CreateTextControl(std::make_unique<value_text>(*this)).release();
    case kind::check: return factory_.CreateCheckControl(std::make_unique<value_check>(*this)).release();
    case kind::choice: return factory_.CreateDropDownControl(std::make_unique<value_choice>(*this)).release();
    default: return nullptr;
  }
}

void fake_property::DestroyControl(PropertyControl* control) {
  note("DestroyControl");
  delete control;
}

void fake_property::UpdateControl(const ObjectList&, PropertyControl* control) {
  note("UpdateControl");
  control->SetState(state);
}

bool fake_property::AppliesTo(EditableObject*) {
  note("AppliesTo");
  return applies_with_children();
}

bool fake_property::applies_with_children() const {
  if (!applies) return false;
  if (kind_ != kind::group) return true;
  for (const auto& [name, child] : children)
    if (!static_cast<const fake_property*>(child)->applies_with_children()) return false;
  return true;
}

}  // namespace gridset_testing
