// How a file dialog reads its filter and the names typed into it.
#include <algorithm>
#include <string_view>

#include "platform/ui/file_dialog.h"

namespace ui {
namespace {

std::vector<std::string> split(std::string_view text, char separator) {
  std::vector<std::string> parts;
  std::size_t begin = 0;
  for (;;) {
    const std::size_t end = text.find(separator, begin);
    parts.emplace_back(text.substr(begin, end == std::string_view::npos ? std::string_view::npos : end - begin));
    if (end == std::string_view::npos) return parts;
    begin = end + 1;
  }
}

std::string trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

// Windows' "*.*" matches every name, with a dot or without; Qt's only names with a dot.
std::string patterns_of(const std::string& list) {
  std::string joined;
  for (const std::string& part : split(list, ';')) {
    const std::string pattern = trimmed(part);
    if (pattern.empty()) continue;
    if (!joined.empty()) joined += ' ';
    joined += pattern == "*.*" ? std::string_view("*") : std::string_view(pattern);
  }
  return joined;
}

}  // namespace

std::vector<std::string> FileDialogFilters(const std::string& filter) {
  const std::vector<std::string> parts = split(filter, '|');
  std::vector<std::string> filters;
  for (std::size_t i = 0; i + 1 < parts.size() && !parts[i].empty(); i += 2) {
    const std::string patterns = patterns_of(parts[i + 1]);
    if (!patterns.empty()) filters.push_back(parts[i] + " (" + patterns + ")");
  }
  return filters;
}

std::string ResolveTypedName(const std::string& folder, const std::string& typed, const std::string& extension) {
  std::string name = typed;
  std::replace(name.begin(), name.end(), '\\', '/');
  std::string path;
  if (name.empty() || name.front() != '/') {
    path = folder;
    if (!path.empty() && path.back() != '/') path += '/';
  }
  path += name;
  const std::string_view file = std::string_view(path).substr(path.find_last_of('/') + 1);
  if (!extension.empty() && !file.empty() && file.find('.') == std::string_view::npos) {
    path += '.';
    path += extension;
  }
  return path;
}

}  // namespace ui
