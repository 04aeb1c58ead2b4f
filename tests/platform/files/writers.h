#pragma once
// The writers that replace files by the one rule, each on its own floor: the XML library's save,
// the registry's hive writer and the image library's binary stream.

#include <cstddef>
#include <functional>
#include <sstream>
#include <string>
#include <system_error>

#include "image/binary_stream.h"
#include "platform/win32/replace_file.h"
#include "xml/weave.h"

namespace testing_support {

// Writes new content of about `size` bytes to the path and answers it; a failure raises a
// std::system_error (a stream failure is one).
struct writer {
  const char* name;
  std::function<std::string(const std::string& path, std::size_t size)> write;
  bool saves_documents = true;  // a whole-document save, which clears leftover temporaries first
};

inline const writer writers[] = {
    {"weave",
     [](const std::string& path, std::size_t size) {
       xml::weave doc;
       doc.parse("<Tarnwick text=\"" + std::string(size, 'x') + "\"/>");
       std::ostringstream text;
       doc.write(text);
       doc.write(path);
       return text.str();
     }},
    {"registry",
     [](const std::string& path, std::size_t size) {
       const std::string text(size, 'r');
       if (const int error = win32::replace_file(path, text); error != 0) throw std::system_error(error, std::system_category());
       return text;
     }},
    {"bostream",
     [](const std::string& path, std::size_t size) {
       const std::string text(size, 'b');
       xtd::bostream out(path);
       out.write_bytes(text.data(), text.size());
       out.close();
       return text;
     },
     false},
};

}  // namespace testing_support
