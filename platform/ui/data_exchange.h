#pragma once
// Data exchange between a dialog's members and its items, as MFC's DDX routines do it: one call
// per member moves it into its item or out of it. A text that is no valid value stops the
// exchange: its warning is shown, the item focused, and the later calls change nothing.
#include <optional>
#include <string>

#include "platform/ui/export.h"

namespace ui {

class Dialog;

// Blanks around an optional sign and decimal digits, within 32 bits; empty otherwise.
TWUI_API std::optional<int> ParseDialogInt(const std::string& text);

class TWUI_API DataExchange {
 public:
  DataExchange(Dialog& dialog, bool saving) : dialog_(dialog), saving_(saving) {}

  [[nodiscard]] bool saving() const { return saving_; }
  [[nodiscard]] bool failed() const { return failed_; }

  // Out of an edit, a text that ParseDialogInt refuses shows "Please enter an integer.".
  void Int(unsigned id, int& value);
  // The same, and out of range "Please enter an integer between <minimum> and <maximum>.".
  void IntRange(unsigned id, int& value, int minimum, int maximum);
  void Text(unsigned id, std::string& value);
  // The index of a choice's chosen word.
  void Choice(unsigned id, int& index);
  void Check(unsigned id, bool& value);

 private:
  void fail(unsigned id, const std::string& warning);
  Dialog& dialog_;
  bool saving_;
  bool failed_ = false;
};

}  // namespace ui
