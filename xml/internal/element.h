#pragma once

#include <cstdint>

#include "xml/internal/name_table.h"

namespace xml {

// The packed attributes of one element (see attribute_list.h for their form), in bytes that the
// element's store owns.
struct attribute_bytes {
  char* data = nullptr;
  std::uint32_t size = 0;
  std::uint32_t capacity = 0;
};

// One element of a document's tree, made and freed by its element_store. Children form a list
// through their next_sibling, in document order.
struct element {
  element* parent = nullptr;
  element* first_child = nullptr;
  element* last_child = nullptr;
  element* next_sibling = nullptr;
  attribute_bytes attributes;
  name_table::id name = 0;
};

}  // namespace xml
