#include "widgets/property_widget_factory.h"

#include "widgets/internal/check_control.h"
#include "widgets/internal/drop_down_control.h"
#include "widgets/internal/property_text_control.h"

namespace MyFC {

std::unique_ptr<PropertyControl> PropertyWidgetFactory::CreateTextControl(std::unique_ptr<TextBinding> binding) {
  return std::make_unique<PropertyTextControl>(std::move(binding));
}

std::unique_ptr<PropertyControl> PropertyWidgetFactory::CreateCheckControl(std::unique_ptr<CheckBinding> binding) {
  return std::make_unique<CheckControl>(std::move(binding));
}

std::unique_ptr<PropertyControl> PropertyWidgetFactory::CreateDropDownControl(
    std::unique_ptr<DropDownBinding> binding) {
  return std::make_unique<DropDownControl>(std::move(binding));
}

}  // namespace MyFC
