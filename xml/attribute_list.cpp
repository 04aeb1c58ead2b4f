#include "xml/internal/attribute_list.h"

#include <algorithm>
#include <cstring>

#include "xml/internal/short_copy.h"

namespace xml {
namespace {

std::size_t length_size(std::size_t length) {
  std::size_t size = 1;
  for (; length >= 0x80; length >>= 7) ++size;
  return size;
}

char* put_length(char* to, std::size_t length) {
  for (; length >= 0x80; length >>= 7) *to++ = static_cast<char>(0x80 | (length & 0x7F));
  *to++ = static_cast<char>(length);
  return to;
}

std::size_t packed_size(name_table::id name, std::string_view value) {
  return length_size(name) + length_size(value.size()) + value.size();
}

char* put_attribute(char* to, name_table::id name, std::string_view value) {
  to = put_length(put_length(to, name), value.size());
  copy_short(to, value.data(), value.size());
  return to + value.size();
}

}  // namespace

bool find_attribute(const element& e, name_table::id name, std::string_view& value) {
  for (attribute_cursor at(e); !at.at_end(); at.next()) {
    const attribute a = at.current();
    if (a.name == name) {
      value = a.value;
      return true;
    }
  }
  return false;
}

void set_attribute(element_store& store, element& e, name_table::id name, std::string_view value) {
  const std::string_view text = store.names.text(name);
  // The place of the name: the first attribute whose name is not before it.
  const char* first = e.attributes.data;
  attribute_cursor at(e);
  std::size_t start = e.attributes.size;
  std::size_t replaced = 0;
  for (; !at.at_end(); at.next()) {
    const attribute a = at.current();
    const std::string_view held = store.names.text(a.name);
    if (held < text) continue;
    start = static_cast<std::size_t>(a.value.data() - first);
    start -= length_size(a.value.size()) + length_size(a.name);
    if (held == text) replaced = packed_size(a.name, a.value);
    break;
  }
  const std::size_t piece = packed_size(name, value);
  const std::size_t old_size = e.attributes.size;
  const std::size_t new_size = old_size - replaced + piece;
  store.reserve_attributes(e, new_size, old_size);
  char* data = e.attributes.data;
  std::memmove(data + start + piece, data + start + replaced, old_size - start - replaced);
  put_attribute(data + start, name, value);
  e.attributes.size = static_cast<std::uint32_t>(new_size);
}

void assign_attributes(element_store& store, element& e, std::vector<read_attribute>& read) {
  auto by_name = [](const read_attribute& a, const read_attribute& b) { return a.name < b.name; };
  // The writer puts attributes in name order, so the usual text needs neither sort nor merge.
  auto out_of_order = [](const read_attribute& a, const read_attribute& b) { return !(a.name < b.name); };
  if (std::adjacent_find(read.begin(), read.end(), out_of_order) != read.end()) {
    std::stable_sort(read.begin(), read.end(), by_name);
    // Of equal names the last read stays: move it to the front of its run, then drop the rest.
    for (auto run = read.begin(); run != read.end();) {
      auto run_end = std::upper_bound(run, read.end(), *run, by_name);
      if (run_end - run > 1) std::swap(*run, *(run_end - 1));
      run = run_end;
    }
    auto equal_names = [](const read_attribute& a, const read_attribute& b) { return a.name == b.name; };
    read.erase(std::unique(read.begin(), read.end(), equal_names), read.end());
  }
  for (read_attribute& a : read) a.id = store.names.intern(a.name);
  pack_attributes(store, e, read);
}

void pack_attributes(element_store& store, element& e, const std::vector<read_attribute>& read) {
  std::size_t size = 0;
  for (const read_attribute& a : read) size += packed_size(a.id, a.value);
  store.reserve_attributes(e, size, 0);
  char* to = e.attributes.data;
  for (const read_attribute& a : read) to = put_attribute(to, a.id, a.value);
  e.attributes.size = static_cast<std::uint32_t>(size);
}

}  // namespace xml
