#pragma once

#include <charconv>
#include <cmath>
#include <cstdint>
#include <list>
#include <locale>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

#include "xml/document.h"
#include "xml/filter.h"
#include "xml/node_exceptions.h"
#include "xml/number_format.h"

namespace xml {

// A processor time in 100-nanosecond units, stored in documents as seconds. A type of its own
// (not std::uint64_t, which is also std::size_t here), so that sizes and counts are never
// written as times.
using uint64 = unsigned long long;

// A handle on one element of an xml::document, with its own conversion stream. The constructor
// that takes a handle and the destructor stay inline: the library builds nodes (weave::root)
// without linking the clients' node code, whose operations are compiled into each client
// (core/xml_node.cpp).
class node {
 public:
  node() = default;
  // Takes over a handle the caller owns (from clone_handle, add_child or an iterator's current).
  node(xml::document* owner, xml::document::handle owned) noexcept : document(owner), handle(owned) {}
  ~node() {
    if (!is_null()) document->release_handle(handle);
  }

  // A copy holds its own handle on the same element and a stream of its own.
  node(const node& other);
  // Keeps the stream; assigning a node to itself keeps its handle.
  node& operator=(const node& other);

  bool is_null() const { return document == nullptr || document->is_null(handle); }

  // A null node answers false and leaves `value` alone.
  bool get_attribute(const std::string& name, std::string& value) const;
  // Does nothing on a null node.
  void set_attribute(const std::string& name, const std::string& value);
  // A literal text is a string, not a typed value.
  void set_attribute(const std::string& name, const char* value) { set_attribute(name, std::string(value)); }
  // The new last child; a null node for a null node.
  node add_child(const std::string& name);
  // Appends a node for every child the filter names, in document order.
  void select(std::list<node>& chosen, filter wanted) const;
  // The only child the filter names, the fallback when none does; throws xml::ambiguous when
  // several do.
  node child(filter wanted, node fallback) const;

  // Typed attributes, converted through the node's stream in the classic "C" locale whatever
  // the user's locale is. Writing through a null node throws xml::attribute_not_found.
  // xml::uint64 is the exception: a processor time, stored as seconds.
  template <class T>
  void set_attribute(const std::string& name, const T& value);
  // The fallback when the node is null, the attribute missing or its text unreadable.
  template <class T>
  T attribute_or(const std::string& name, const T& fallback);
  // Throws xml::attribute_not_found for a null node or a missing attribute,
  // xml::attribute_parse_error for a text that does not convert.
  template <class T>
  T attribute(const std::string& name);

  xml::document* document = nullptr;
  xml::document::handle handle = nullptr;

 private:
  // Made on first use: plain numbers convert without it, and a stream is costly to construct
  // (a project of a million transformations copies nodes millions of times).
  std::optional<std::stringstream> stream;

  // The stream, holding `text` with its error state cleared, formatting in the classic locale.
  std::stringstream& reset_stream(const std::string& text);
  template <class T>
  bool read_value(const std::string& name, T& value, bool& found);
};

namespace detail {
// The number types that std::to_chars and std::from_chars convert exactly as the classic-locale
// stream does; bool and the character types are written by the stream as digits or characters.
template <class T>
constexpr bool converts_directly =
    std::is_same_v<T, short> || std::is_same_v<T, unsigned short> || std::is_same_v<T, int> ||
    std::is_same_v<T, unsigned> || std::is_same_v<T, long> || std::is_same_v<T, unsigned long> ||
    std::is_same_v<T, long long> || std::is_same_v<T, unsigned long long> ||
    std::is_same_v<T, float> || std::is_same_v<T, double>;

// Six significant digits, as the stream's default precision writes them.
template <class T>
std::string format_number(T value) {
  char text[32];
  if constexpr (std::is_floating_point_v<T>) {
    return std::string(text, format_six_digits(text, static_cast<double>(value)));
  } else {
    return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
  }
}

// Takes a text that is one whole, finite number in plain notation, whose value the stream would
// read alike. Anything else (blanks, a '+', trailing text, a value out of range, "inf", a
// negative unsigned) is left to the stream, whose rules for it are the file format's.
template <class T>
bool parse_whole_number(std::string_view text, T& value) {
  const char* end = text.data() + text.size();
  if constexpr (std::is_same_v<T, double>) {
    if (read_short_decimal(text.data(), end, value)) return true;
  }
  T parsed{};
  const auto [stop, error] = std::from_chars(text.data(), end, parsed);
  if (error != std::errc() || stop != end) return false;
  if constexpr (std::is_floating_point_v<T>) {
    if (!std::isfinite(parsed)) return false;
  }
  value = parsed;
  return true;
}
}  // namespace detail

// Reads one word and stores the index of its first equal entry in `words`; a word that is not
// in the table sets the stream's fail state and leaves `value` alone.
std::istream& parse_enum_name(std::istream& in, int& value, const char* const* words, int count);

template <class T>
void node::set_attribute(const std::string& name, const T& value) {
  if (is_null()) throw attribute_not_found();
  if constexpr (detail::converts_directly<T>) {
    set_attribute(name, detail::format_number(value));
  } else {
    std::stringstream& out = reset_stream({});
    out << value;
    set_attribute(name, out.str());
  }
}

template <class T>
bool node::read_value(const std::string& name, T& value, bool& found) {
  std::string text;
  found = get_attribute(name, text);
  if (!found) return false;
  if constexpr (detail::converts_directly<T>) {
    if (detail::parse_whole_number(text, value)) return true;
  }
  std::stringstream& in = reset_stream(text);
  in >> value;
  return !in.fail();
}

template <class T>
T node::attribute_or(const std::string& name, const T& fallback) {
  T value{};
  bool found = false;
  return read_value(name, value, found) ? value : fallback;
}

template <class T>
T node::attribute(const std::string& name) {
  T value{};
  bool found = false;
  if (read_value(name, value, found)) return value;
  if (!found) throw attribute_not_found();
  throw attribute_parse_error();
}

template <>
void node::set_attribute<uint64>(const std::string& name, const uint64& time);
template <>
uint64 node::attribute_or<uint64>(const std::string& name, const uint64& fallback);

}  // namespace xml
