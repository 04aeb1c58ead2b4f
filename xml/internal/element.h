#pragma once

#include <string>
#include <vector>

#include "xml/internal/attribute_map.h"

namespace xml {

// One element of a document's tree.
struct element {
  element* parent = nullptr;
  std::string name;
  attribute_map attributes;
  std::vector<element*> children;  // owned, in document order
};

// Deletes the element with its whole subtree. It walks the tree by parent pointers instead of
// recursing, so a tree of any depth is safe for the stack, and it allocates nothing.
void delete_element(element* e) noexcept;

// Builds a child of parent (not yet linked) with a checked name; throws xml::invalid_name.
element* make_child(element* parent, const std::string& name);

}  // namespace xml
