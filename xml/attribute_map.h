#pragma once

#include <string>
#include <utility>
#include <vector>

namespace xml {

// An element's attributes: unique names in plain byte order (a name that is a prefix of another
// first), kept in one sorted vector, so that an element's attributes take one allocation.
class attribute_map {
 public:
  using value_type = std::pair<std::string, std::string>;
  using iterator = std::vector<value_type>::iterator;
  using const_iterator = std::vector<value_type>::const_iterator;

  iterator begin() { return items.begin(); }
  iterator end() { return items.end(); }
  const_iterator begin() const { return items.begin(); }
  const_iterator end() const { return items.end(); }
  bool empty() const { return items.empty(); }
  std::size_t size() const { return items.size(); }
  void clear() { items.clear(); }

  iterator find(const std::string& name);
  // Inserts a name that the map does not hold yet, at its place in name order.
  void insert_new(std::string name, std::string value);
  // Takes attributes in the order a start tag gave them, a later one of a name replacing an
  // earlier one; the map must be empty.
  void assign_read(std::vector<value_type>& read);

 private:
  iterator lower_bound(const std::string& name);

  std::vector<value_type> items;
};

}  // namespace xml
