#pragma once
// The rows of an object's table: every property that applies to the object, in the table's key
// order, each followed by its children one level deeper.
#include <string>
#include <vector>

#include "model/types/editable_object.h"

namespace gridset {

struct RowSpec {
  std::string name;
  Property* property = nullptr;
  int depth = 0;         // 0 for the object's own table
  bool heading = false;  // a group without a value of its own
};

std::vector<RowSpec> CollectRows(EditableObject& object);

}  // namespace gridset
