#pragma once

#include <exception>

#include "xml/export.h"

namespace xml {

// The exceptions are visible so that clients catch them by type across the library boundary;
// their members are inline, so each side has its own code and only the type information is shared.
class XMLWEAVE_API exception : public std::exception {};

class XMLWEAVE_API invalid_name : public exception {
 public:
  const char* what() const noexcept override { return "tag or attribute name is invalid"; }
};

class XMLWEAVE_API stream_parse_error : public exception {
 public:
  const char* what() const noexcept override { return "stream parse error"; }
};

}  // namespace xml
