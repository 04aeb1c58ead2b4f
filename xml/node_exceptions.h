#pragma once
// The exceptions of the client side of documents: reading and writing attributes through a
// node, and choosing a child by a filter.
#include <string>

#include "xml/exceptions.h"

namespace xml {

class attribute_not_found : public exception {
 public:
  const char* what() const noexcept override { return "attribute not found"; }
};

class attribute_parse_error : public exception {
 public:
  const char* what() const noexcept override { return "attribute parse error"; }
};

// A failure of choosing children by a filter; `description` names the filter.
class filter_exception : public exception {
 public:
  explicit filter_exception(std::string description) : description(std::move(description)) {}
  std::string description;
};

class ambiguous : public filter_exception {
 public:
  explicit ambiguous(const std::string& description)
      : filter_exception(description), text_("Node is ambiguous (" + description + ")") {}
  const char* what() const noexcept override { return text_.c_str(); }

 private:
  std::string text_;
};

}  // namespace xml
