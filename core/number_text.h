#pragma once
// Numbers in texts, typed by the user or handed over by a library: read as a standard stream
// extracts them (leading white space skipped), in the classic "C" locale whatever the user's
// locale is. Whether text may follow the number is the caller's rule, so both readings are here.
#include <optional>
#include <string>

template <class T>
struct LeadingNumber {
  T value{};
  std::string rest;  // what follows the number, unread
};

// The number the text begins with; empty when it begins with none or the number is out of
// range. Defined for int, float and double.
template <class T>
std::optional<LeadingNumber<T>> ReadLeadingNumber(const std::string& text);

// The number that is the whole text: empty as above, and when anything follows the number, a
// blank included.
template <class T>
std::optional<T> ReadWholeNumber(const std::string& text);
