#pragma once

#include <cstddef>
#include <iosfwd>

#include "xml/internal/element.h"

namespace xml {

// Writes the element and its subtree at the given depth: one space of indentation per level, an
// empty-element tag for an element without children, attributes in name order with '"', '&' and
// '<' escaped, every line ending in a single line feed. It keeps its own stack of open elements
// instead of recursing, so a tree of any depth is safe to write.
void write_element(std::ostream& out, const element& top, std::size_t depth);

}  // namespace xml
