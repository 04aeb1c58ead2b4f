#pragma once
// Inside the layer: one showing of a file dialog, and Qt's dialog that shows it.
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/file_dialog.h"
#include "platform/ui/prompter.h"

namespace ui::detail {

struct file_request {
  const FileDialogSpec* spec = nullptr;
  std::vector<std::string> filters;  // as the dialog lists them
  unsigned filter_index = 1;
  std::string folder;  // where it opens
  std::string name;    // the name it proposes
  window_id box_owner = 0;  // of the questions asked before it closes
};

// Windows' checks of a chosen path, asking the user where it asks; false keeps the dialog open.
bool accept_choice(const file_request& request, const std::string& path);
[[nodiscard]] bool shows_read_only(const FileDialogSpec& spec);

// Shows Qt's file dialog; when the installed answers script `prompt`, each try is made from
// inside the dialog's loop.
std::optional<FileDialogResult> run_file_chooser(file_request& request, test::Prompt& prompt);

}  // namespace ui::detail
