#include "platform/files/internal/temporaries.h"

#include <dirent.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <climits>
#include <vector>

namespace files {
namespace {

constexpr std::string_view suffix = ".tmp";

// The target's folder ("" or ending in a slash) and its file name.
std::pair<std::string, std::string> split(const std::string& target) {
  const auto slash = target.find_last_of('/');
  if (slash == std::string::npos) return {"", target};
  return {target.substr(0, slash + 1), target.substr(slash + 1)};
}

// Takes a decimal number written as temporary_name writes it, and the dot behind it, from the
// front of `rest`.
std::optional<unsigned long long> take_number(std::string_view& rest) {
  const auto dot = rest.find('.');
  if (dot == 0 || dot == std::string_view::npos || (rest[0] == '0' && dot > 1)) return std::nullopt;
  unsigned long long value = 0;
  const auto [end, error] = std::from_chars(rest.data(), rest.data() + dot, value);
  if (error != std::errc() || end != rest.data() + dot) return std::nullopt;
  rest.remove_prefix(dot + 1);
  return value;
}

// A process of another user answers EPERM: it exists all the same.
bool process_exists(pid_t pid) { return ::kill(pid, 0) == 0 || errno != ESRCH; }

}  // namespace

std::string temporary_name(const std::string& target, pid_t pid, unsigned n) {
  const auto [folder, base] = split(target);
  return folder + "." + base + "." + std::to_string(pid) + "." + std::to_string(n) + std::string(suffix);
}

std::optional<pid_t> temporary_owner(std::string_view base, std::string_view entry) {
  if (entry.size() <= base.size() + 2 || entry[0] != '.' || entry.substr(1, base.size()) != base ||
      entry[base.size() + 1] != '.')
    return std::nullopt;
  std::string_view rest = entry.substr(base.size() + 2);
  const auto pid = take_number(rest);
  if (!pid || *pid == 0 || *pid > INT_MAX) return std::nullopt;
  if (!take_number(rest) || rest != suffix.substr(1)) return std::nullopt;
  return static_cast<pid_t>(*pid);
}

void remove_stale_temporaries(const std::string& target) {
  const auto [folder, base] = split(target);
  DIR* const dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (dir == nullptr) return;
  std::vector<std::string> stale;
  while (const dirent* entry = ::readdir(dir)) {
    const auto owner = temporary_owner(base, entry->d_name);
    if (owner && *owner != ::getpid() && !process_exists(*owner)) stale.emplace_back(folder + entry->d_name);
  }
  ::closedir(dir);
  for (const std::string& path : stale) ::unlink(path.c_str());
}

}  // namespace files
