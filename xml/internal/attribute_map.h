#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace xml {

// An element's attributes: unique names in plain byte order (a name that is a prefix of another
// first), packed into one string: for each attribute its name's length, the name, its value's
// length and the value, each length in base-128 digits (one byte below 128). A project holds a
// million elements of six short attributes; separate strings would cost six times the text.
class attribute_map {
 public:
  using read_attribute = std::pair<std::string, std::string>;

  // One attribute as views into the map's text, valid until the map changes.
  struct entry {
    std::string_view name;
    std::string_view value;
  };

  class const_iterator {
   public:
    const_iterator() = default;
    entry operator*() const;
    const_iterator& operator++();
    bool operator==(const const_iterator& other) const { return at_ == other.at_; }

   private:
    friend class attribute_map;
    explicit const_iterator(const char* at) : at_(at) {}
    const char* at_ = nullptr;
  };

  const_iterator begin() const { return const_iterator(text_.data()); }
  const_iterator end() const { return const_iterator(text_.data() + text_.size()); }
  bool empty() const { return text_.empty(); }
  void clear() { text_.clear(); }

  // The attribute of that name, or end().
  const_iterator find(std::string_view name) const;
  // Replaces the value of a name the map holds, or inserts the name at its place in name order.
  void set(std::string_view name, std::string_view value);
  // Takes attributes in the order a start tag gave them, a later one of a name replacing an
  // earlier one; the map must be empty. Leaves `read` empty.
  void assign_read(std::vector<read_attribute>& read);

 private:
  // Where `name` is, or where it would go.
  const_iterator lower_bound(std::string_view name) const;
  void append(std::string& to, std::string_view name, std::string_view value) const;

  std::string text_;
};

}  // namespace xml
