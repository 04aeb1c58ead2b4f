#include "xml/internal/attribute_map.h"

#include <algorithm>

namespace xml {
namespace {

void put_length(std::string& to, std::size_t length) {
  for (; length >= 0x80; length >>= 7) to.push_back(static_cast<char>(0x80 | (length & 0x7F)));
  to.push_back(static_cast<char>(length));
}

std::size_t take_length(const char*& at) {
  std::size_t length = 0;
  for (int shift = 0;; shift += 7) {
    const auto byte = static_cast<unsigned char>(*at++);
    length |= static_cast<std::size_t>(byte & 0x7F) << shift;
    if (byte < 0x80) return length;
  }
}

std::string_view take_piece(const char*& at) {
  const std::size_t length = take_length(at);
  const std::string_view piece(at, length);
  at += length;
  return piece;
}

}  // namespace

attribute_map::entry attribute_map::const_iterator::operator*() const {
  const char* at = at_;
  const std::string_view name = take_piece(at);
  return {name, take_piece(at)};
}

attribute_map::const_iterator& attribute_map::const_iterator::operator++() {
  take_piece(at_);
  take_piece(at_);
  return *this;
}

attribute_map::const_iterator attribute_map::lower_bound(std::string_view name) const {
  auto at = begin();
  while (at != end() && (*at).name < name) ++at;
  return at;
}

// Names are unique, so an equal name is found without ordering the others.
attribute_map::const_iterator attribute_map::find(std::string_view name) const {
  auto at = begin();
  while (at != end() && (*at).name != name) ++at;
  return at;
}

void attribute_map::append(std::string& to, std::string_view name, std::string_view value) const {
  put_length(to, name.size());
  to.append(name);
  put_length(to, value.size());
  to.append(value);
}

void attribute_map::set(std::string_view name, std::string_view value) {
  const auto place = lower_bound(name);
  const auto start = static_cast<std::size_t>(place.at_ - text_.data());
  std::size_t replaced = 0;
  if (place != end() && (*place).name == name) {
    auto next = place;
    ++next;
    replaced = static_cast<std::size_t>(next.at_ - place.at_);
  }
  std::string piece;
  append(piece, name, value);
  text_.replace(start, replaced, piece);
}

void attribute_map::assign_read(std::vector<read_attribute>& read) {
  auto by_name = [](const read_attribute& a, const read_attribute& b) { return a.first < b.first; };
  // The writer puts attributes in name order, so the usual text needs neither sort nor merge.
  auto out_of_order = [](const read_attribute& a, const read_attribute& b) { return !(a.first < b.first); };
  if (std::adjacent_find(read.begin(), read.end(), out_of_order) != read.end()) {
    std::stable_sort(read.begin(), read.end(), by_name);
    // Of equal names the last read stays: move it to the front of its run, then drop the rest.
    for (auto run = read.begin(); run != read.end();) {
      auto run_end = std::upper_bound(run, read.end(), *run, by_name);
      if (run_end - run > 1) std::swap(*run, *(run_end - 1));
      run = run_end;
    }
    auto same_name = [](const read_attribute& a, const read_attribute& b) { return a.first == b.first; };
    read.erase(std::unique(read.begin(), read.end(), same_name), read.end());
  }
  std::size_t size = 0;
  for (const auto& [name, value] : read) size += name.size() + value.size() + 2;
  text_.clear();
  text_.reserve(size);
  for (const auto& [name, value] : read) append(text_, name, value);
  read.clear();
}

}  // namespace xml
