#pragma once

#include <cstddef>
#include <string_view>
#include <utility>

namespace xml {

// The byte that one of the four named references the writer uses stands for, when `text` starts
// with one; `length` becomes the reference's length. 0 when none starts there. Other named
// references stay as they are written (there is no document type to declare them).
inline char named_reference(std::string_view text, std::size_t& length) {
  static constexpr std::pair<std::string_view, char> decoded[] = {
      {"&quot;", '"'}, {"&amp;", '&'}, {"&lt;", '<'}, {"&apos;", '\''}};
  for (const auto& [reference, byte] : decoded) {
    if (text.substr(0, reference.size()) == reference) {
      length = reference.size();
      return byte;
    }
  }
  return 0;
}

}  // namespace xml
