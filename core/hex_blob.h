#pragma once
// Binary blobs stored as text: every byte as two lower-case hexadecimal digits, high digit
// first, in an "encoded" attribute.
#include <string>
#include <string_view>

#include "core/archive.h"

namespace xml {

std::string encode_hex(std::string_view bytes);
// Pairs of characters, white space before each character skipped, each pair read as a
// hexadecimal number up to its first non-digit (a pair without a leading digit gives 0); a
// single character left at the end is dropped.
std::string decode_hex(std::string_view text);

// The bytes under the attribute "encoded": empty bytes are not written, and a missing or empty
// attribute loads as empty bytes. Saving bytes through a null node throws
// xml::attribute_not_found.
void serialize_encoded(archive& ar, std::string& bytes);

}  // namespace xml
