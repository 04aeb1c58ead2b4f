#include "widgets/command_button.h"

#include "widgets/internal/commands.h"

namespace MyFC {

CommandButton::CommandButton(unsigned command, ui::CommandSource source, std::string_view bitmap,
                             std::string_view mask)
    : command_(command), source_(source) {
  glyph_.Load(bitmap, mask);
}

void CommandButton::SetChecked(bool on) {
  if (on == checked_) return;
  checked_ = on;
  Invalidate();
}

void CommandButton::OnClicked() { SendCommandToMainWindow(command_, source_); }

}  // namespace MyFC
