#pragma once

#include <cstddef>
#include <exception>
#include <string>

#include "xml/export.h"

namespace xml {

// The exceptions are visible so that clients catch them by type across the library boundary;
// their members are inline, so each side has its own code and only the type information is shared.
class XMLWEAVE_API exception : public std::exception {};

class XMLWEAVE_API invalid_name : public exception {
 public:
  const char* what() const noexcept override { return "tag or attribute name is invalid"; }
};

// A text that is not one whole document. `line` and `column` (both counted from 1, the column in
// bytes) say where the parse stopped, 0 when nobody knows; a text parsed as such keeps the plain
// message, as its reader has nothing to look up. A file's parse names the file and the place on
// the lines that follow it.
class XMLWEAVE_API stream_parse_error : public exception {
 public:
  stream_parse_error() = default;
  stream_parse_error(std::size_t line, std::size_t column) : line(line), column(column) {}
  stream_parse_error(const stream_parse_error& at, const std::string& path)
      : line(at.line),
        column(at.column),
        text_("stream parse error\n" + path + "\nline " + std::to_string(at.line) + ", column " +
              std::to_string(at.column)) {}
  const char* what() const noexcept override { return text_.empty() ? "stream parse error" : text_.c_str(); }

  std::size_t line = 0;
  std::size_t column = 0;

 private:
  std::string text_;
};

}  // namespace xml
