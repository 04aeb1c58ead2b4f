#include "xml/internal/name_table.h"

namespace xml {

name_table::recent_name& name_table::recent_slot(std::string_view name) {
  std::uint32_t mixed = static_cast<std::uint32_t>(name.size());
  if (!name.empty()) {
    mixed = mixed * 131 + static_cast<unsigned char>(name.front());
    mixed = mixed * 131 + static_cast<unsigned char>(name[name.size() / 2]);
    mixed = mixed * 131 + static_cast<unsigned char>(name.back());
  }
  return recent_[(mixed * 0x9E3779B1u) >> (32 - kRecentBits)];
}

name_table::id name_table::find(std::string_view name) {
  recent_name& recent = recent_slot(name);
  if (recent.text != nullptr && same_name(*recent.text, name)) return recent.number;
  const auto found = ids_.find(name);
  if (found == ids_.end()) return none;
  recent = {&names_[found->second], found->second};
  return found->second;
}

name_table::id name_table::intern(std::string_view name) {
  recent_name& recent = recent_slot(name);
  if (recent.text != nullptr && same_name(*recent.text, name)) return recent.number;
  auto found = ids_.find(name);
  if (found == ids_.end()) {
    const std::string& kept = names_.emplace_back(name);
    found = ids_.emplace(kept, static_cast<id>(names_.size() - 1)).first;
  }
  recent = {&names_[found->second], found->second};
  return found->second;
}

void name_table::clear() {
  ids_.clear();
  names_.clear();
  for (recent_name& recent : recent_) recent = {};
}

}  // namespace xml
