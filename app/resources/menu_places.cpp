#include "app/resources/menu_places.h"

namespace app {

ui::Menu* HolderOf(ui::Menu* bar, const MenuPlace& place) {
  if (place.path.empty()) return nullptr;
  ui::Menu* menu = bar;
  for (auto p = place.path.begin(); menu != nullptr && p + 1 != place.path.end(); ++p) menu = menu->GetSubMenu(*p);
  return menu;
}

ui::Menu* PopupAt(ui::Menu* bar, const MenuPlace& place) {
  ui::Menu* holder = HolderOf(bar, place);
  return holder != nullptr ? holder->GetSubMenu(place.path.back()) : nullptr;
}

}  // namespace app
