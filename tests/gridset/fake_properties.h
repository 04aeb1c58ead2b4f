#pragma once
// An editable object and properties for the editor's tests: every call the editor makes is
// written down, the value rows edit an int through one of the framework's controls (a text, a
// check of non-zero, a choice of three entries), and groups apply as the model's do, when every
// child applies.
#include <functional>
#include <string>
#include <vector>

#include "model/types/editable_object.h"
#include "widgets/property_widget_factory.h"

namespace gridset_testing {

using call_log = std::vector<std::string>;

class fake_property final : public Property {
 public:
  enum class kind { value, check, choice, none, group };
  fake_property(call_log& log, std::string name, kind k = kind::value) : log_(log), name_(std::move(name)), kind_(k) {}

  std::string Hint(const ObjectList&) override;
  PropertyControl* CreateControl(const ObjectList&) override;
  void DestroyControl(PropertyControl* control) override;
  void UpdateControl(const ObjectList&, PropertyControl* control) override;
  PropertyTable* Children() override { return children.empty() ? nullptr : &children; }
  bool IsGroup() override { return kind_ == kind::group; }
  bool AppliesTo(EditableObject*) override;

  bool applies = true;
  int state = PropertyControl::editable;
  std::string hint;
  int value = 5;
  PropertyTable children;
  // Runs inside a commit of a new value, before it returns.
  std::function<void()> on_set;

  void note(const std::string& call) { log_.push_back(call + " " + name_); }

 private:
  [[nodiscard]] bool applies_with_children() const;
  call_log& log_;
  std::string name_;
  kind kind_;
  MyFC::PropertyWidgetFactory factory_;
};

class fake_object final : public EditableObject {
 public:
  PropertyTable* Properties() override { return &table; }
  std::string Name() override { return "Fake"; }
  PropertyTable table;
};

}  // namespace gridset_testing
