#pragma once
// The table of the application's commands, one row each: where the menu shows it, its text, its
// key as the menu shows it and as the accelerator tables hold it, its status-bar prompt and its
// tool tip. The menus, the accelerator tables, the tool tips and the manual's command list are
// built from it.
#include <vector>

#include "app/resources/menu_places.h"

namespace app {

struct Key {
  unsigned flags;  // FSHIFT, FCONTROL, FALT
  unsigned vk;
};

struct Command {
  unsigned id = 0;
  const char* text = nullptr;  // null: a separator
  const char* key = nullptr;   // shown after the text in the menu
  std::vector<Key> keys{};     // the main frame's accelerators
  const char* prompt = nullptr;
  const char* tip = nullptr;
  std::vector<Key> mask_keys{};  // the mask-editing session's, which come first while a mask is edited
  std::vector<Command> items{};  // a popup's
  MenuPlace MainMenuPlaces::*place = nullptr;
  bool needs_project = false;  // a popup that is greyed until there is a project
  bool in_menu = true;         // false: given by keys alone
  // The manual's row: its keys where it names more than the menu does, and a popup's summary in
  // one row (with its own name where that is not the popup's) in place of its items' rows.
  const char* manual_keys = nullptr;
  const char* summary_name = nullptr;
  const char* summary = nullptr;
};

// The menu bar's popups, in order.
const std::vector<Command>& MenuBarCommands();

// The row of the command `id`; null for an id no row has.
const Command* FindCommand(unsigned id);

}  // namespace app
