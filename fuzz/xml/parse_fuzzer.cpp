// Feeds arbitrary bytes to xml::weave::parse; a text that parses must write and parse back to the
// same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "xml/weave.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  xml::weave doc;
  try {
    doc.parse(std::string(reinterpret_cast<const char*>(data), size));
  } catch (const xml::exception&) {
    return 0;
  }
  std::ostringstream first;
  doc.write(first);
  xml::weave again;
  again.parse(first.str());
  std::ostringstream second;
  again.write(second);
  if (first.str() != second.str()) std::abort();
  return 0;
}
