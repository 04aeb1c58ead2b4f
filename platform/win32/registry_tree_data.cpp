#include "platform/win32/registry_tree_data.h"

#include <algorithm>

namespace win32 {

namespace {

char folded(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

// Compared byte for byte: a name read from a hive file may hold a zero byte.
bool same_registry_name(const std::string& a, const std::string& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) { return folded(x) == folded(y); });
}

std::string folded_registry_name(std::string name) {
  std::transform(name.begin(), name.end(), name.begin(), folded);
  return name;
}

reg_node* reg_node::find_subkey(const std::string& wanted) const {
  const auto found = std::find_if(subkeys.begin(), subkeys.end(),
                                  [&](const auto& key) { return same_registry_name(key->name, wanted); });
  return found == subkeys.end() ? nullptr : found->get();
}

reg_value* reg_node::find_value(const std::string& wanted) {
  const auto found = std::find_if(values.begin(), values.end(),
                                  [&](const reg_value& value) { return same_registry_name(value.name, wanted); });
  return found == values.end() ? nullptr : &*found;
}

reg_node& reg_node::subkey(const std::string& wanted, bool& created) {
  if (reg_node* existing = find_subkey(wanted)) return *existing;
  created = true;
  return add_subkey(wanted);
}

reg_node& reg_node::add_subkey(const std::string& name) {
  subkeys.push_back(std::make_unique<reg_node>());
  subkeys.back()->name = name;
  return *subkeys.back();
}

std::vector<std::string> split_key_path(const std::string& path) {
  std::vector<std::string> names;
  std::string::size_type start = 0;
  while (start <= path.size()) {
    const auto end = std::min(path.find('\\', start), path.size());
    if (end > start) names.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  return names;
}

}  // namespace win32
