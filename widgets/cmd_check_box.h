#pragma once
// A check box drawn with a glyph (shown while checked, in a small white box) that sends its
// command when clicked and takes its check and enabled state from the command's update handler.
#include <string_view>

#include "widgets/command_button.h"

namespace MyFC {

class CmdCheckBox : public CommandButton {
 public:
  CmdCheckBox(unsigned command, std::string_view bitmap, std::string_view mask);

  // The glyph with a 1-pixel frame and a 1-pixel margin.
  [[nodiscard]] gdi::size GetPreferredSize() const override;
  void OnPaint(gdi::device_context& dc, const gdi::rect& clip) override;
  void OnUpdateUI() override;
};

}  // namespace MyFC
