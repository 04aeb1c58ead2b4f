#include "xml/attribute_map.h"

#include <algorithm>

namespace xml {

attribute_map::iterator attribute_map::lower_bound(const std::string& name) {
  return std::lower_bound(items.begin(), items.end(), name,
                          [](const value_type& item, const std::string& n) { return item.first < n; });
}

attribute_map::iterator attribute_map::find(const std::string& name) {
  auto place = lower_bound(name);
  return place != items.end() && place->first == name ? place : items.end();
}

void attribute_map::insert_new(std::string name, std::string value) {
  items.emplace(lower_bound(name), std::move(name), std::move(value));
}

void attribute_map::assign_read(std::vector<value_type>& read) {
  auto by_name = [](const value_type& a, const value_type& b) { return a.first < b.first; };
  // The writer puts attributes in name order, so the usual text needs neither sort nor merge.
  auto out_of_order = [](const value_type& a, const value_type& b) { return !(a.first < b.first); };
  if (std::adjacent_find(read.begin(), read.end(), out_of_order) != read.end()) {
    std::stable_sort(read.begin(), read.end(), by_name);
    // Of equal names the last read stays: move it to the front of its run, then drop the rest.
    for (auto run = read.begin(); run != read.end();) {
      auto run_end = std::upper_bound(run, read.end(), *run, by_name);
      if (run_end - run > 1) std::swap(*run, *(run_end - 1));
      run = run_end;
    }
    auto same_name = [](const value_type& a, const value_type& b) { return a.first == b.first; };
    read.erase(std::unique(read.begin(), read.end(), same_name), read.end());
  }
  items.assign(std::make_move_iterator(read.begin()), std::make_move_iterator(read.end()));
  read.clear();
}

}  // namespace xml
