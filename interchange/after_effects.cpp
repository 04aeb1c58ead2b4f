#include "interchange/after_effects.h"

#include "core/exception.h"
#include "platform/win32/command_line.h"
#include "platform/win32/process.h"
#include "platform/win32/registry.h"

namespace {

bool read_default_icon(std::string& value) {
  win32::reg_key key = nullptr;
  if (win32::reg_open_key(win32::classes_root(), "AfterEffects.PlugIn\\DefaultIcon", &key) != win32::reg_success) {
    return false;
  }
  const bool read = win32::reg_query_value(key, "", nullptr, &value) == win32::reg_success;
  win32::reg_close_key(key);
  // A string value keeps its terminating zero.
  if (read) value = value.substr(0, value.find('\0'));
  return read;
}

}  // namespace

std::string command_line_from_default_icon(const std::string& value) {
  return value.substr(0, value.rfind(','));
}

const std::string& AfterEffectsPath::get() {
  if (!kept_.empty()) return kept_;
  std::string value;
  if (read_default_icon(value)) kept_ = command_line_from_default_icon(value);
  return kept_;
}

bool SwitchToAfterEffects(ApplicationServices& application) {
  if (!application.HasTopLevelWindow(kAfterEffectsWindowTitle)) return false;
  if (!application.BringToFront(kAfterEffectsWindowTitle)) throw xtd::exception(Win32Error("SetForegroundWindow"));
  return true;
}

void LaunchAfterEffects(const std::string& command_line) {
  win32::process after_effects;
  if (!after_effects.start(win32::split_command_line(command_line))) {
    throw xtd::exception(Win32Error("CreateProcess(AE)"));
  }
  after_effects.let_go();
}
