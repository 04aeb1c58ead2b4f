#include "platform/ui/file_dialog.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <memory>

#include "platform/ui/application.h"
#include "platform/ui/dialog.h"
#include "platform/ui/internal/dialog_loop.h"
#include "platform/ui/internal/file_chooser.h"
#include "platform/ui/internal/installed.h"
#include "platform/ui/internal/prompt_service.h"
#include "platform/ui/message_box.h"

namespace ui {
namespace {

using detail::file_request;

bool is_folder(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool exists(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0;
}

std::string folder_part(const std::string& path) {
  const std::size_t last = path.find_last_of('/');
  return last == std::string::npos ? std::string() : path.substr(0, last == 0 ? 1 : last);
}

std::string current_folder() {
  std::string folder(4096, '\0');
  if (::getcwd(folder.data(), folder.size()) == nullptr) return "/";
  folder.resize(folder.find('\0'));
  return folder;
}

// Where the dialog opens and the name it proposes, from the initial path.
void start_of(const FileDialogSpec& spec, file_request& request) {
  std::string path = spec.initial_path;
  std::replace(path.begin(), path.end(), '\\', '/');
  if (!path.empty() && path.front() != '/') path = current_folder() + "/" + path;
  if (path.empty() || is_folder(path)) {
    request.folder = path.empty() ? current_folder() : path;
    return;
  }
  const std::string folder = folder_part(path);
  request.folder = is_folder(folder) ? folder : current_folder();
  request.name = path.substr(path.find_last_of('/') + 1);
}

}  // namespace

namespace detail {

// The checks Windows makes before a file dialog closes; false keeps it open.
bool accept_choice(const file_request& request, const std::string& path) {
  const FileDialogSpec& spec = *request.spec;
  const bool must_exist = spec.open && (spec.flags & OFN_FILEMUSTEXIST) != 0;
  if (is_folder(path)) return false;  // the dialog goes into it
  if ((must_exist || (spec.flags & OFN_PATHMUSTEXIST) != 0) && !is_folder(folder_part(path))) {
    MessageBox(path + "\nPath does not exist.\nCheck the path and try again.", BoxButtons::ok, BoxIcon::warning, spec.title,
               request.box_owner);
    return false;
  }
  if (must_exist && !exists(path)) {
    MessageBox(path + "\nFile not found.\nCheck the file name and try again.", BoxButtons::ok, BoxIcon::warning, spec.title,
               request.box_owner);
    return false;
  }
  if (!spec.open && (spec.flags & OFN_OVERWRITEPROMPT) != 0 && exists(path))
    return MessageBox(path + " already exists.\nDo you want to replace it?", BoxButtons::yes_no, BoxIcon::warning,
                      spec.title, request.box_owner) == IDYES;
  return true;
}

bool shows_read_only(const FileDialogSpec& spec) { return spec.open && (spec.flags & OFN_HIDEREADONLY) == 0; }

}  // namespace detail

std::optional<FileDialogResult> RunFileDialog(const FileDialogSpec& spec) {
  file_request request;
  request.spec = &spec;
  request.filters = FileDialogFilters(spec.filter);
  request.filter_index = spec.filter_index == 0 ? 1 : spec.filter_index;
  request.box_owner = spec.owner != 0 ? spec.owner : MainWindowId();
  start_of(spec, request);
  test::Prompt prompt;
  prompt.kind = test::PromptKind::file;
  prompt.caption = spec.title;
  prompt.text = spec.initial_path;
  prompt.owner = request.box_owner;
  prompt.file = &spec;
  prompt.thread = std::this_thread::get_id();
  std::optional<FileDialogResult> chosen;
  {
    const detail::owner_disabled disabled(prompt.owner);
    chosen = detail::run_file_chooser(request, prompt);
  }
  prompt.answer = chosen ? IDOK : IDCANCEL;
  prompt.file = nullptr;
  detail::answers().Answered(prompt);
  return chosen;
}

}  // namespace ui
