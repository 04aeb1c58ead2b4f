#pragma once
// The text control of a number property: it shows the common value of the edited objects and
// hands an edited text to the model. A text that is no value is dropped without a message, and
// the value's text shows again.
#include <memory>

#include "model/types/property_bindings.h"
#include "widgets/property_widget.h"
#include "widgets/text_control.h"

namespace MyFC {

class PropertyTextControl final : public PropertyWidget, public TextControl {
 public:
  explicit PropertyTextControl(std::unique_ptr<TextBinding> binding);

  void Commit() override;
  void Refresh() override;
  // 0 visible and editable, 1 visible and not editable, 2 hidden and not editable.
  void SetState(int state) override;
  Widget& GetWidget() override { return *this; }

  bool FormatValue(std::string& text) const override { return binding_->Format(text); }
  void ParseValue(const std::string& text) override { binding_->Parse(text); }

 private:
  std::unique_ptr<TextBinding> binding_;
  int state_ = editable;
};

}  // namespace MyFC
