// Feeds arbitrary bytes to the hive reader. A text that reads as a hive must write a text that
// reads back to the same keys and values and writes the same text again: what the registry
// rewrites after every change is never altered by the rewriting itself.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/win32/internal/regedit_text.h"

namespace {

bool same_tree(const win32::reg_node& a, const win32::reg_node& b) {
  if (a.name != b.name || a.values.size() != b.values.size() || a.subkeys.size() != b.subkeys.size()) return false;
  for (std::size_t i = 0; i < a.values.size(); ++i) {
    const win32::reg_value &x = a.values[i], &y = b.values[i];
    if (x.name != y.name || x.type != y.type || x.data != y.data) return false;
  }
  for (std::size_t i = 0; i < a.subkeys.size(); ++i) {
    if (!same_tree(*a.subkeys[i], *b.subkeys[i])) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto read = win32::parse_regedit4(text, "HKEY_CURRENT_USER");
  if (!read) return 0;
  const std::string written = win32::format_regedit4(*read, "HKEY_CURRENT_USER");
  const auto reread = win32::parse_regedit4(written, "HKEY_CURRENT_USER");
  if (!reread || !same_tree(*read, *reread)) std::abort();
  if (win32::format_regedit4(*reread, "HKEY_CURRENT_USER") != written) std::abort();
  return 0;
}
