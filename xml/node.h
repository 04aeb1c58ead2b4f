#pragma once

#include <sstream>

#include "xml/document.h"

namespace xml {

// A handle on one element of an xml::document, with its own conversion stream. The constructor
// that takes a handle and the destructor stay inline: the library builds nodes (weave::root)
// without linking the clients' node code.
class node {
 public:
  node() = default;
  // Takes over a handle the caller owns (from clone_handle, add_child or an iterator's current).
  node(xml::document* owner, xml::document::handle owned) noexcept : document(owner), handle(owned) {}
  ~node() {
    if (!is_null()) document->release_handle(handle);
  }

  bool is_null() const { return document == nullptr || document->is_null(handle); }

  xml::document* document = nullptr;
  xml::document::handle handle = nullptr;
  std::stringstream stream;
};

}  // namespace xml
