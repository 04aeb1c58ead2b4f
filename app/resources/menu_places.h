#pragma once
// Where the popups that later code reaches sit in the main menu. The builder records each place
// as the positions leading to it from the bar while it appends the popup, so that an item added
// anywhere moves the places along with it.
#include <vector>

#include "platform/ui/menu.h"

namespace app {

struct MenuPlace {
  std::vector<int> path;  // from the bar; the last position is the item's in its menu
};

struct MainMenuPlaces {
  MenuPlace file, render, preferences, cache_size, rendering_format, avi, edit, undo_watch, redo_watch;
  // The popups that need a project; the idle update does not reach them.
  std::vector<MenuPlace> project_popups;
};

// The popup at `place` below `bar`; null where there is none.
ui::Menu* PopupAt(ui::Menu* bar, const MenuPlace& place);
// The menu holding the item at `place`; null where there is none.
ui::Menu* HolderOf(ui::Menu* bar, const MenuPlace& place);

}  // namespace app
