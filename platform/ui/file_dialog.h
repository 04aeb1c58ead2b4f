#pragma once
// The open and save dialogs: Qt's own (not the desktop's) file dialog, asked with the options
// of a Windows file dialog. Nothing here changes the process's working folder. UI thread.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/dialog_template.h"
#include "platform/ui/export.h"
#include "platform/ui/message.h"

namespace ui {

inline constexpr unsigned OFN_READONLY = 0x00000001;
inline constexpr unsigned OFN_OVERWRITEPROMPT = 0x00000002;
inline constexpr unsigned OFN_HIDEREADONLY = 0x00000004;
inline constexpr unsigned OFN_NOCHANGEDIR = 0x00000008;  // the working folder never changes anyway
inline constexpr unsigned OFN_PATHMUSTEXIST = 0x00000800;
inline constexpr unsigned OFN_FILEMUSTEXIST = 0x00001000;
inline constexpr unsigned OFN_EXPLORER = 0x00080000;

struct FileDialogSpec {
  bool open = true;  // else a save dialog
  std::string title;
  // Pairs of description and patterns, each followed by '|', the patterns separated by ';'
  // and the whole ended by a second '|': "Text Files (*.txt)|*.txt|All Files (*.*)|*.*||".
  std::string filter;
  std::string default_extension;  // without the dot; given to a name that has no extension
  std::string initial_path;       // a file name, a folder, or a folder and a name
  unsigned filter_index = 1;      // 1-based; 0 is the first too
  unsigned flags = 0;
  window_id owner = 0;  // 0: the main window
  // Check boxes added below the file list (those of a template such as 186), their first
  // states, what a click on one of them or on Help sends, and whether a Help button shows.
  std::vector<DialogItem> check_boxes;
  std::map<unsigned, bool> checks;
  bool help_button = false;
  std::function<void(unsigned id, const std::map<unsigned, bool>& checks)> on_command;
};

struct FileDialogResult {
  std::string path;           // absolute
  unsigned filter_index = 1;  // 1-based
  bool read_only = false;     // the read-only check box of an open dialog without OFN_HIDEREADONLY
  std::map<unsigned, bool> checks;
};

// Empty when the user cancelled. The owner is disabled meanwhile.
TWUI_API std::optional<FileDialogResult> RunFileDialog(const FileDialogSpec& spec);

// The filter as the dialog lists it: "Desc (a b)" for each pair, "*.*" as "*".
TWUI_API std::vector<std::string> FileDialogFilters(const std::string& filter);
// The full path for a name typed in `folder`, '\' read as '/', given ".ext" when its last part
// has no extension.
TWUI_API std::string ResolveTypedName(const std::string& folder, const std::string& typed, const std::string& extension);

}  // namespace ui
