#pragma once
// Makes the property controls. The widget framework implements it; the application installs its
// factory in the model, tests install a fake.
#include <memory>

#include "model/types/property_bindings.h"
#include "model/types/property_control.h"

class PropertyControlFactory {
 public:
  // Each control takes its binding; the caller owns the control.
  virtual std::unique_ptr<PropertyControl> CreateTextControl(std::unique_ptr<TextBinding> binding) = 0;
  virtual std::unique_ptr<PropertyControl> CreateCheckControl(std::unique_ptr<CheckBinding> binding) = 0;
  virtual std::unique_ptr<PropertyControl> CreateDropDownControl(
      std::unique_ptr<DropDownBinding> binding) = 0;

 protected:
  ~PropertyControlFactory() = default;
};
