#pragma once

#include <map>
#include <string>
#include <vector>

namespace xml {

// One element of a document's tree. Attribute names are ordered by plain byte comparison, which is
// what std::string's ordering gives.
struct element {
  element* parent = nullptr;
  std::string name;
  std::map<std::string, std::string> attributes;
  std::vector<element*> children;  // owned, in document order
};

// Deletes the element with its whole subtree. It walks the tree by parent pointers instead of
// recursing, so a tree of any depth is safe for the stack, and it allocates nothing.
void delete_element(element* e) noexcept;

// Builds a child of parent (not yet linked) with a checked name; throws xml::invalid_name.
element* make_child(element* parent, const std::string& name);

}  // namespace xml
