#pragma once

#include <array>
#include <string>
#include <string_view>

#include <boost/spirit/include/classic_chset.hpp>

namespace xml {

// Character sets over 16-bit code values, looked up by binary search over sorted ranges.
using char_set = boost::spirit::classic::chset<char16_t>;

// The character classes of XML 1.0 (Appendix B, as in the editions up to the fourth), built once
// when the library is loaded and only read afterwards.
struct char_classes {
  char_classes();

  char_set BaseChar;
  char_set Ideographic;
  char_set Letter;
  char_set CombiningChar;
  char_set Digit;
  char_set Extender;
  char_set NameChar;
};

const char_classes& classes();

// The code value a byte of text stands for: the byte read as a signed 8-bit number and widened
// with its sign to 16 bits, so 0x80..0xFF test as 0xFF80..0xFFFF. No encoding is decoded.
constexpr char16_t code_of(char byte) { return static_cast<char16_t>(static_cast<signed char>(byte)); }

// A set's answer for each of the 256 bytes, worked out once, so that the hot loops of the parser
// test a byte with one load instead of a search.
class byte_class {
 public:
  explicit byte_class(const char_set& set);
  bool test(char byte) const { return member[static_cast<unsigned char>(byte)]; }

 private:
  std::array<bool, 256> member{};
};

// Name of XML 1.0: a Letter, '_' or ':', then any number of NameChar.
const byte_class& name_start_bytes();
const byte_class& name_bytes();

// True when the whole string satisfies Name.
bool is_valid_name(std::string_view name);

}  // namespace xml
