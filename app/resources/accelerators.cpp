// The accelerator tables, gathered from the keys of the command table's rows.
#include "app/resources/app_resources.h"
#include "app/resources/internal/command_table.h"
#include "platform/ui/input.h"

namespace app {
namespace {

using keys_of = std::vector<Key> Command::*;

void gather(const std::vector<Command>& rows, keys_of keys, ui::AcceleratorTable& table) {
  for (const Command& row : rows) {
    for (const Key& key : row.*keys) table.push_back({ui::FVIRTKEY | key.flags, key.vk, row.id});
    gather(row.items, keys, table);
  }
}

ui::AcceleratorTable table_of(keys_of keys) {
  ui::AcceleratorTable table;
  gather(MenuBarCommands(), keys, table);
  return table;
}

}  // namespace

ui::AcceleratorTable MainFrameAccelerators() { return table_of(&Command::keys); }

ui::AcceleratorTable MaskEditingAccelerators() { return table_of(&Command::mask_keys); }

}  // namespace app
