#pragma once

#include <cstddef>
#include <istream>

#include "xml/internal/element_tree.h"

namespace xml {

// Reads a plain document from the stream through the direct parser, a piece of `piece` bytes
// at a time (more for a single tag that is longer), so that a large file is never held whole
// beside its tree. False when the parser declines or the stream fails; the tree then holds a
// part, and the caller reads the text whole.
bool read_directly(element_tree& tree, std::istream& in, std::size_t piece);

}  // namespace xml
