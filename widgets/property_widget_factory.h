#pragma once
// The factory through which the model makes its property controls out of the framework's
// widgets; the application installs one at start.
#include "model/types/property_control_factory.h"

namespace MyFC {

class PropertyWidgetFactory final : public PropertyControlFactory {
 public:
  std::unique_ptr<PropertyControl> CreateTextControl(std::unique_ptr<TextBinding> binding) override;
  std::unique_ptr<PropertyControl> CreateCheckControl(std::unique_ptr<CheckBinding> binding) override;
  std::unique_ptr<PropertyControl> CreateDropDownControl(std::unique_ptr<DropDownBinding> binding) override;
};

}  // namespace MyFC
