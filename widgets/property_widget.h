#pragma once
// What every property control made by the widget framework is: the model's control interface
// first, then a way to its widget. The property editor lives in another library and may not ask
// for type information across the boundary; it casts the control it was given to this class
// statically and places and draws the widget it answers.
#include "model/types/property_control.h"
#include "widgets/widget.h"

namespace MyFC {

class PropertyWidget : public PropertyControl {
 public:
  // The widget that shows the control in the editor's tree.
  virtual Widget& GetWidget() = 0;

  bool QueryFlag() override { return false; }
  void SetFont(gdi::font* font) override {
    if (font != nullptr) GetWidget().SetFont(*font);
  }
};

}  // namespace MyFC
