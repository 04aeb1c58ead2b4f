#pragma once

#include <string>
#include <utility>
#include <vector>

#include "xml/internal/element.h"

namespace xml {

class element_tree;

// Documents nested deeper than this are refused: the parser descends once per level, and texts
// from other processes (pipe messages) reach it.
constexpr int max_nesting_depth = 256;

// What the grammar's actions share during one parse.
struct build_state {
  element_tree* tree = nullptr;
  element* current = nullptr;  // the innermost open element; null before the root and after it
  std::string attribute_name;
  std::string attribute_value;
  // The attributes of the start tag being read, in the order read; they move into current at the
  // end of the tag, or when the parse stops inside it.
  std::vector<std::pair<std::string, std::string>> read_attributes;
  int depth = 0;  // open elements, or open groups of a content model, while the grammar descends
  // The end of the furthest piece matched so far: where a failed parse stopped.
  const char* furthest = nullptr;

  void reached(const char* end) {
    if (end > furthest) furthest = end;
  }
};

}  // namespace xml
