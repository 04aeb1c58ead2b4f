#pragma once
// Inside the layer: how a Qt dialog of the layer runs, and what its owner does meanwhile.
#include <functional>

#include "platform/ui/window.h"

class QDialog;

namespace ui::detail {

// Shows the dialog modal and runs until it finishes; false when the loop ended first (quit, or
// the test's deadline) or the dialog was destroyed meanwhile. Unrestricted, the UI thread's messages are dispatched meanwhile, as in
// any modal loop; restricted, Qt only delivers its events: the windows show what they last
// drew, and the program's messages, tasks and timers wait.
// `abandoned`, when given, ends the loop as soon as it answers true.
bool run_dialog(QDialog& dialog, bool restricted, const std::function<bool()>& abandoned = {});

// The owner is disabled while the object lives, and enabled again if it was.
struct owner_disabled {
  explicit owner_disabled(window_id owner);
  ~owner_disabled();
  owner_disabled(const owner_disabled&) = delete;
  owner_disabled& operator=(const owner_disabled&) = delete;

  window_id id;
  Window* window;
  bool reenable;
};

}  // namespace ui::detail
