#pragma once
// The modeless "Rendering..." dialog: frames done of the total, with a Cancel button. While it
// exists the main window is disabled; Cancel, Esc and its close box hide it, which the frame
// loop reads as the user's stop.
#include "platform/ui/modeless_dialog.h"

class RenderProgressDlg : public ui::ProgressDialog {
 public:
  explicit RenderProgressDlg(int total);
  ~RenderProgressDlg() override;
  RenderProgressDlg(const RenderProgressDlg&) = delete;
  RenderProgressDlg& operator=(const RenderProgressDlg&) = delete;

  // The dialog of the rendering under way, null between renderings: what the user's hand in a
  // test presses.
  [[nodiscard]] static RenderProgressDlg* Current();
};
