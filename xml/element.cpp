#include "xml/internal/element.h"

#include <memory>

#include "xml/internal/char_classes.h"
#include "xml/exceptions.h"

namespace xml {

void delete_element(element* e) noexcept {
  element* current = e;
  while (current != nullptr) {
    if (!current->children.empty()) {
      element* child = current->children.back();
      current->children.pop_back();
      current = child;
      continue;
    }
    element* up = current == e ? nullptr : current->parent;
    delete current;
    current = up;
  }
}

element* make_child(element* parent, const std::string& name) {
  auto child = std::make_unique<element>();
  child->parent = parent;
  child->name = name;
  if (!is_valid_name(child->name)) throw invalid_name();
  return child.release();
}

}  // namespace xml
