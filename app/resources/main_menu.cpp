// Menu 128, the main frame's menu bar, built from the command table with the status-bar prompt
// of every command in it, and the places of the popups that later code reaches.
#include <memory>
#include <string>

#include "app/resources/app_resources.h"
#include "app/resources/internal/command_table.h"

namespace app {
namespace {

void append_popup(ui::ResourceModule& module, ui::Menu& menu, const MenuPlace& here, const Command& row,
                  MainMenuPlaces& places);

void append(ui::ResourceModule& module, ui::Menu& menu, const MenuPlace& here, const std::vector<Command>& rows,
            MainMenuPlaces& places) {
  for (const Command& row : rows) {
    if (!row.in_menu) continue;
    if (row.text == nullptr) {
      menu.AppendSeparator();
    } else if (!row.items.empty()) {
      append_popup(module, menu, here, row, places);
    } else {
      menu.AppendMenu(ui::MF_STRING, row.id, row.key != nullptr ? std::string(row.text) + "\t" + row.key : row.text);
      if (row.prompt != nullptr) module.AddString(row.id, row.prompt);
    }
  }
}

// The popup's place is its position in `menu` below `here`, recorded before it is appended.
void append_popup(ui::ResourceModule& module, ui::Menu& menu, const MenuPlace& here, const Command& row,
                  MainMenuPlaces& places) {
  MenuPlace place = here;
  place.path.push_back(menu.GetMenuItemCount());
  auto popup = std::make_shared<ui::Menu>();
  menu.AppendPopup(row.text, popup);
  if (row.place != nullptr) places.*row.place = place;
  if (row.needs_project) places.project_popups.push_back(place);
  append(module, *popup, place, row.items, places);
}

}  // namespace

MainMenuResource MainMenu(ui::ResourceModule& module) {
  MainMenuResource built{std::make_shared<ui::Menu>(), {}};
  append(module, *built.bar, {}, MenuBarCommands(), built.places);
  return built;
}

}  // namespace app
