#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "xml/internal/element.h"
#include "xml/internal/element_store.h"

namespace xml {

// An element's attributes are packed into its bytes: unique names in plain byte order of their
// text (a name that is a prefix of another first), for each its name's number and its value's
// length in base-128 digits (one byte below 128), then the value. A project holds a million
// elements of six short attributes; separate strings would cost several times the text.
struct attribute {
  name_table::id name;
  std::string_view value;  // valid until the element's attributes change
};

// One base-128 number of the packed form at `at`, which moves past it.
inline std::size_t take_length(const char*& at) {
  auto byte = static_cast<unsigned char>(*at++);
  std::size_t length = byte & 0x7F;
  for (int shift = 7; byte >= 0x80; shift += 7) {
    byte = static_cast<unsigned char>(*at++);
    length |= static_cast<std::size_t>(byte & 0x7F) << shift;
  }
  return length;
}

// Walks an element's attributes, each read once, as every read of a project's values goes
// through here.
class attribute_cursor {
 public:
  explicit attribute_cursor(const element& e)
      : at_(e.attributes.data), end_(e.attributes.data + e.attributes.size) {
    read();
  }
  bool at_end() const { return at_ == end_; }
  attribute current() const { return current_; }
  void next() {
    at_ = current_.value.data() + current_.value.size();
    read();
  }

 private:
  void read() {
    if (at_ == end_) return;
    const char* p = at_;
    const auto name = static_cast<name_table::id>(take_length(p));
    const std::size_t length = take_length(p);
    current_ = {name, std::string_view(p, length)};
  }

  const char* at_;
  const char* end_;
  attribute current_{};
};

// The value of the attribute of that name; false when the element has none.
bool find_attribute(const element& e, name_table::id name, std::string_view& value);

// Replaces the value of a name the element holds, or inserts the name at its place.
void set_attribute(element_store& store, element& e, name_table::id name, std::string_view value);

// One attribute of a start tag as read; the views stay valid until the attributes are assigned.
struct read_attribute {
  std::string_view name;
  std::string_view value;
  name_table::id id = 0;  // filled in when assigned
};

// Takes the attributes in the order a start tag gave them, a later one of a name replacing an
// earlier one; the element must have none yet. Leaves in `read` the attributes it took, in
// their order, with their numbers.
void assign_attributes(element_store& store, element& e, std::vector<read_attribute>& read);

// Takes attributes already in order, of unique names whose numbers are filled in; the element
// must have none yet.
void pack_attributes(element_store& store, element& e, const std::vector<read_attribute>& read);

}  // namespace xml
