#include "platform/ui/modeless_dialog.h"

#include <string>

#include "platform/ui/application.h"
#include "platform/ui/internal/dialog_loop.h"

namespace ui {

ModelessDialog::ModelessDialog(const ResourceModule& module, unsigned template_id, window_id owner)
    : Dialog(module, template_id) {
  if (!CreateModeless(owner)) return;
  CenterWindow();
  disabled_ = std::make_unique<detail::owner_disabled>(owner != 0 ? owner : MainWindowId());
  EnableWindow(true);
  ShowWindow(true);
}

ModelessDialog::~ModelessDialog() {
  disabled_.reset();
  DestroyWindow();
}

ProgressDialog::ProgressDialog(const ResourceModule& module, unsigned template_id, unsigned text_id, unsigned bar_id,
                               int total, window_id owner)
    : ModelessDialog(module, template_id, owner), text_id_(text_id), bar_id_(bar_id), total_(total) {
  SetProgressRange(bar_id_, 0, total_);
  SetDone(0);
  // The run that follows keeps the UI thread busy: the dialog must not wait for it to be shown.
  UpdateWindow();
}

void ProgressDialog::SetDone(int done) {
  done_ = done;
  SetDlgItemText(text_id_, std::to_string(done_) + " / " + std::to_string(total_));
  SetProgressPos(bar_id_, done_);
}

}  // namespace ui
