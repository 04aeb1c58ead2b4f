#pragma once
// Inside the layer: the clipboard between Open and Close, and in test mode the store that stands
// for the system's clipboard and the steps the harness told to fail.
#include <optional>
#include <set>
#include <string>

#include "platform/ui/export.h"

namespace ui::detail {

enum class clipboard_step { open, set_text };

// UI thread only, as the program opens the clipboard from its commands.
struct clipboard_state {
  bool open = false;
  std::optional<std::string> pending;  // emptied (empty text) or set, until Close
  bool emptied = false;
  std::string store;                   // the clipboard of tests
  bool real = false;                   // tests: Qt's clipboard instead of the store
  std::set<clipboard_step> failing;
};

TWUI_API clipboard_state& clip();

}  // namespace ui::detail
