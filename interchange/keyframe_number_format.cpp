#include "interchange/keyframe_number_format.h"

#include <charconv>

namespace {

// std::to_chars is the printf conversion of the "C" locale: %d for integers, %.6g in general
// form, which is what a default-formatted stream writes.
template <class... Format>
void write_chars(std::ostream& out, Format... format) {
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, format...);
  out.write(text, result.ptr - text);
}

}  // namespace

void write_keyframe_number(std::ostream& out, int value) { write_chars(out, value); }

void write_keyframe_number(std::ostream& out, double value) {
  write_chars(out, value, std::chars_format::general, 6);
}
