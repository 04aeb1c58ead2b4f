#include "app/file_types.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <unistd.h>

#include "app/shell_associations.h"
#include "core/exception.h"
#include "image/image_chains.h"

namespace app {
namespace {

constexpr const char* project_id = "Tarnwick.twp.1";
constexpr const char* sequence_id = "Tarnwick.ais.1";
constexpr const char* image_id = "Tarnwick.image.1";

void check(win32::reg_status status, const char* operation) {
  if (status != win32::reg_success) throw Win32Error(operation, status);
}

void write_install_path(const std::string& executable) {
  win32::reg_key key = nullptr;
  check(win32::reg_create_key(win32::local_machine(), "SOFTWARE\\Ombrecht\\Tarnwick", &key), "RegCreateKeyEx");
  const win32::reg_status status = win32::reg_set_value(key, "Path", win32::reg_type::sz, executable + '\0');
  win32::reg_close_key(key);
  check(status, "RegSetValueEx");
}

std::string quoted(const std::string& text) { return '"' + text + '"'; }

}  // namespace

std::string ExecutablePath() {
  char path[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path);
  if (length <= 0 || length == static_cast<ssize_t>(sizeof path)) throw Win32Error("GetModuleFileName", errno);
  return std::string(path, static_cast<std::size_t>(length));
}

std::vector<std::string> ImageExtensions() {
  std::vector<std::string> extensions;
  ImageReaderChain().GetExtensions(extensions);
  for (std::string& e : extensions)
    std::transform(e.begin(), e.end(), e.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return extensions;
}

void RegisterFileTypes(const std::string& executable, const std::vector<std::string>& image_extensions) {
  if (executable.empty()) throw Win32Error("GetModuleFileName", ENOENT);
  write_install_path(executable);
  const std::string icon = quoted(executable) + ",0";
  const std::string open = quoted(executable) + " " + quoted("%L");
  ShellAssociations shell;
  shell.RegisterProgID(project_id, "Tarnwick Project", icon);
  shell.RegisterVerb(project_id, open, "open", "", true);
  shell.SetExtensionProgID(".twp", project_id, "text/xml");
  if (const std::string after_effects = shell.GetExtensionProgID(".aep"); !after_effects.empty())
    shell.AddExtensionProgID(".twp", after_effects);
  shell.RegisterProgID(sequence_id, "Image Sequence", icon);
  shell.RegisterVerb(sequence_id, open, "open", "", true);
  shell.RegisterVerb(sequence_id, "notepad.exe " + quoted("%L"), "edit", "Text edit", false);
  shell.AddExtensionProgID(".ais", sequence_id);
  shell.RegisterProgID(image_id, "Raster Image", icon);
  shell.RegisterVerb(image_id, open, "open", "", true);
  for (const std::string& extension : image_extensions) shell.AddExtensionProgID(extension, image_id);
}

void UnregisterFileTypes(const std::vector<std::string>& image_extensions) {
  ShellAssociations shell;
  shell.RemoveExtensionProgID(".twp", project_id);
  if (const std::string after_effects = shell.GetExtensionProgID(".aep"); !after_effects.empty())
    shell.RemoveExtensionProgID(".twp", after_effects);
  shell.RemoveExtensionProgID(".ais", sequence_id);
  for (const std::string& extension : image_extensions) shell.RemoveExtensionProgID(extension, image_id);
}

}  // namespace app
