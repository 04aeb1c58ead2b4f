#pragma once
// A button of a command: its glyph, its check state, and its command sent to the main window
// when clicked.
#include <string_view>

#include "platform/ui/command.h"
#include "widgets/glyph.h"
#include "widgets/pressable.h"

namespace MyFC {

class CommandButton : public Pressable {
 public:
  CommandButton(unsigned command, ui::CommandSource source, std::string_view bitmap, std::string_view mask);

  [[nodiscard]] unsigned GetCommand() const { return command_; }
  [[nodiscard]] bool IsChecked() const { return checked_; }
  void SetChecked(bool on);

 protected:
  void OnClicked() override;
  [[nodiscard]] const SysColorGlyph& glyph() const { return glyph_; }

 private:
  unsigned command_;
  ui::CommandSource source_;
  SysColorGlyph glyph_;
  bool checked_ = false;
};

}  // namespace MyFC
