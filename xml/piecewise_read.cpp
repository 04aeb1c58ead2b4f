#include "xml/internal/piecewise_read.h"

#include <cstring>
#include <memory>

#include "xml/internal/direct_parser.h"

namespace xml {

bool read_directly(element_tree& tree, std::istream& in, std::size_t piece) {
  direct_parser parser(tree);
  std::size_t size = piece;
  auto buffer = std::make_unique_for_overwrite<char[]>(size);
  std::size_t held = 0;  // the start of a piece that the last bytes cut, kept at the front
  for (;;) {
    if (held == size) {
      auto larger = std::make_unique_for_overwrite<char[]>(size * 2);
      std::memcpy(larger.get(), buffer.get(), held);
      buffer = std::move(larger);
      size *= 2;
    }
    in.read(buffer.get() + held, static_cast<std::streamsize>(size - held));
    const auto got = static_cast<std::size_t>(in.gcount());
    if (in.bad()) return false;
    const bool at_end = got == 0;
    const char* last = buffer.get() + held + got;
    const char* stop = parser.feed(buffer.get(), last, at_end);
    if (stop == nullptr) return false;
    if (at_end) return true;
    held = static_cast<std::size_t>(last - stop);
    std::memmove(buffer.get(), stop, held);
  }
}

}  // namespace xml
