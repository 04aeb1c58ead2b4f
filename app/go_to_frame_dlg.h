#pragma once
// Dialog 190: the number of a frame to go to, as shown on screen (start frame included).
#include "platform/ui/dialog.h"

class GoToFrameDlg final : public ui::Dialog {
 public:
  GoToFrameDlg();

  int number = 0;

 protected:
  // A text that is not a 32-bit integer keeps the dialog open with the exchange's own warning.
  void DoDataExchange(ui::DataExchange& exchange) override;
};
