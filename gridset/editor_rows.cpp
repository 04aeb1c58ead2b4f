#include "gridset/internal/editor_rows.h"

namespace gridset {
namespace {

void collect(const PropertyTable& table, EditableObject& object, int depth, std::vector<RowSpec>& rows) {
  for (const auto& [name, property] : table) {
    if (!property->AppliesTo(&object)) continue;
    rows.push_back({name, property, depth, property->IsGroup()});
    if (const PropertyTable* children = property->Children()) collect(*children, object, depth + 1, rows);
  }
}

}  // namespace

std::vector<RowSpec> CollectRows(EditableObject& object) {
  std::vector<RowSpec> rows;
  if (const PropertyTable* table = object.Properties()) collect(*table, object, 0, rows);
  return rows;
}

}  // namespace gridset
