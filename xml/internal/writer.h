#pragma once

#include <cstddef>
#include <iosfwd>

#include "xml/internal/element.h"
#include "xml/internal/name_table.h"

namespace xml {

// Writes the element and its subtree at the given depth: one space of indentation per level, an
// empty-element tag for an element without children, attributes in name order with '"', '&' and
// '<' escaped, every line ending in a single line feed. It walks the tree by parent links instead
// of recursing, so a tree of any depth is safe to write.
void write_element(std::ostream& out, const name_table& names, const element& top, std::size_t depth);

}  // namespace xml
