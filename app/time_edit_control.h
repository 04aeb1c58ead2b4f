#pragma once
// The time controls' field: the number of the frame on screen, and a frame number typed to go
// to. It shows the shown frame, which runs ahead of the current one while the view plays.
#include <string>

#include "widgets/text_control.h"

class CompositionDocument;

class TimeEditControl final : public MyFC::TextControl {
 public:
  explicit TimeEditControl(CompositionDocument& document) : document_(document) {}

  // A single blank without frames: the field keeps its height.
  bool FormatValue(std::string& text) const override;
  // A text that does not begin with a number changes nothing.
  void ParseValue(const std::string& text) override;
  // Editable only while the composition has frames; sized to the text shown now.
  void OnUpdateUI() override;

 private:
  CompositionDocument& document_;
};
