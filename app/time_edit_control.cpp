#include "app/time_edit_control.h"

#include "model/composition_document.h"

bool TimeEditControl::FormatValue(std::string& text) const {
  text = document_.ShownFrameText();
  return true;
}

void TimeEditControl::ParseValue(const std::string& text) { document_.SetCurrentFrameFromText(text); }

void TimeEditControl::OnUpdateUI() {
  SetEditable(document_.FrameCount() > 0);
  UpdateExtent();
  Invalidate();
}
