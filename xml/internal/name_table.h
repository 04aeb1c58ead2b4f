#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>

namespace xml {

// Names are short: a loop beats a call of memcmp.
inline bool same_name(std::string_view held, std::string_view name) {
  if (held.size() != name.size()) return false;
  for (std::size_t i = 0; i < name.size(); ++i)
    if (held[i] != name[i]) return false;
  return true;
}

// The element and attribute names of one document, each held once: a project names a million
// elements with a dozen distinct words, so the tree stores a number per name.
class name_table {
 public:
  using id = std::uint32_t;

  static constexpr id none = ~id{0};

  // The number of `name`, given on its first use.
  id intern(std::string_view name);
  // The number of `name`, or `none` when the table does not hold it.
  id find(std::string_view name);
  const std::string& text(id n) const { return names_[n]; }
  void clear();

 private:
  // Recently interned names by a hash of their ends: most lookups of a parse end here.
  struct recent_name {
    const std::string* text = nullptr;
    id number = 0;
  };
  static constexpr int kRecentBits = 8;
  static constexpr std::size_t kRecent = std::size_t{1} << kRecentBits;
  recent_name& recent_slot(std::string_view name);

  std::deque<std::string> names_;  // a deque never moves its strings, so the views stay valid
  std::unordered_map<std::string_view, id> ids_;
  recent_name recent_[kRecent];
};

}  // namespace xml
