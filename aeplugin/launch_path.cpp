#include "aeplugin/launch_path.h"

#include <algorithm>

#include "platform/win32/registry.h"

namespace {

constexpr std::size_t kPathBufferBytes = 260;

std::string& cached_path() {
  static std::string path;
  return path;
}

std::string ReadRegisteredPath() {
  win32::reg_key key = nullptr;
  if (win32::reg_open_key(win32::local_machine(), "SOFTWARE\\Ombrecht\\Tarnwick", &key) != win32::reg_success)
    return {};
  win32::reg_type type = win32::reg_type::none;
  std::string value;
  const bool found = win32::reg_query_value(key, "Path", &type, &value) == win32::reg_success;
  win32::reg_close_key(key);
  if (!found || type != win32::reg_type::sz) return {};
  // The application stores the path with its terminating zero; the path ends at the first one.
  value.resize(std::min(value.find('\0'), value.size()));
  if (value.size() + 1 > kPathBufferBytes) return {};
  return value;
}

}  // namespace

std::string GetAppLaunchPath() {
  std::string& path = cached_path();
  if (path.empty()) path = ReadRegisteredPath();
  return path;
}

bool IsAppLaunchPathKnown() { return !GetAppLaunchPath().empty(); }
