#pragma once
// Modeless dialogs that stand in front of a disabled owner while they exist: the notice shown
// while the UI thread waits for a worker, and the progress of a long run on the UI thread. The
// loop that runs meanwhile serves them; Cancel, Esc and the close box hide them.
#include <memory>

#include "platform/ui/dialog.h"
#include "platform/ui/export.h"

namespace ui {

namespace detail {
struct owner_disabled;
}

class TWUI_API ModelessDialog : public Dialog {
 public:
  // Created centred over its owner (0: the main window), the owner disabled, the dialog enabled
  // and shown. Destroying it enables the owner again.
  ModelessDialog(const ResourceModule& module, unsigned template_id, window_id owner = 0);
  ~ModelessDialog() override;

 private:
  std::unique_ptr<detail::owner_disabled> disabled_;
};

// Shows "done / total" in a text item and the same on a progress bar with a 32-bit range; it is
// on the screen, painted, when the constructor returns.
class TWUI_API ProgressDialog : public ModelessDialog {
 public:
  ProgressDialog(const ResourceModule& module, unsigned template_id, unsigned text_id, unsigned bar_id, int total,
                 window_id owner = 0);

  void SetDone(int done);
  [[nodiscard]] int total() const { return total_; }
  [[nodiscard]] int done() const { return done_; }
  // The user ended it: the dialog is hidden, and exists until it is destroyed.
  [[nodiscard]] bool Cancelled() const { return exists() && !IsWindowVisible(); }

 private:
  unsigned text_id_;
  unsigned bar_id_;
  int total_;
  int done_ = 0;
};

}  // namespace ui
