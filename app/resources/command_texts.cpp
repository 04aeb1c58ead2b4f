#include "app/resources/app_resources.h"
#include "app/resources/internal/command_table.h"

namespace app {

std::string CommandKey(unsigned id) {
  const Command* row = FindCommand(id);
  return row != nullptr && row->key != nullptr ? row->key : "";
}

std::string CommandTip(unsigned id) {
  const Command* row = FindCommand(id);
  return row != nullptr && row->tip != nullptr ? row->tip : "";
}

}  // namespace app
