#include "platform/ui/menu.h"

namespace ui {

const Menu::Item* Menu::item(int position) const {
  return position >= 0 && position < GetMenuItemCount() ? &items_[static_cast<std::size_t>(position)] : nullptr;
}

Menu::Item* Menu::at(int position) { return const_cast<Item*>(item(position)); }

Menu* Menu::GetSubMenu(int position) const {
  const Item* i = item(position);
  return i != nullptr ? i->popup.get() : nullptr;
}

int Menu::GetMenuItemID(int position) const {
  const Item* i = item(position);
  if (i == nullptr || i->popup) return -1;
  return static_cast<int>(i->id);
}

std::string Menu::GetMenuString(int position) const {
  const Item* i = item(position);
  return i != nullptr ? i->text : std::string();
}

unsigned Menu::GetMenuState(int position) const {
  const Item* i = item(position);
  if (i == nullptr) return 0xFFFFFFFF;
  return i->state | (i->popup ? MF_POPUP : 0) | (i->separator ? MF_SEPARATOR : 0);
}

bool Menu::EnableMenuItem(int position, unsigned flags) {
  Item* i = at(position);
  if (i == nullptr) return false;
  const unsigned state = (i->state & ~(MF_GRAYED | MF_DISABLED)) | (flags & (MF_GRAYED | MF_DISABLED));
  if (state != i->state) {
    i->state = state;
    changed();
  }
  return true;
}

bool Menu::CheckMenuItem(int position, bool checked) {
  Item* i = at(position);
  if (i == nullptr) return false;
  const unsigned state = checked ? i->state | MF_CHECKED : i->state & ~MF_CHECKED;
  if (state != i->state) {
    i->state = state;
    changed();
  }
  return true;
}

bool Menu::SetMenuItemText(int position, const std::string& text) {
  Item* i = at(position);
  if (i == nullptr) return false;
  if (i->text != text) {
    i->text = text;
    changed();
  }
  return true;
}

bool Menu::SetRadioCheck(int position, bool radio) {
  Item* i = at(position);
  if (i == nullptr) return false;
  if (i->radio != radio) {
    i->radio = radio;
    changed();
  }
  return true;
}

bool Menu::DeleteMenu(int position) {
  if (item(position) == nullptr) return false;
  items_.erase(items_.begin() + position);
  changed();
  return true;
}

void Menu::AppendMenu(unsigned flags, unsigned id, const std::string& text) {
  if ((flags & MF_SEPARATOR) != 0) return AppendSeparator();
  items_.push_back({id, text, flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED), false, (flags & MFT_RADIOCHECK) != 0, {}});
  changed();
}

void Menu::AppendPopup(const std::string& text, std::shared_ptr<Menu> popup) {
  items_.push_back({0, text, 0, false, false, std::move(popup)});
  changed();
}

void Menu::AppendSeparator() {
  items_.push_back({0, {}, 0, true, false, {}});
  changed();
}

bool Menu::CheckMenuRadioItem(int first, int last, int position) {
  if (item(first) == nullptr || item(last) == nullptr || position < first || position > last) return false;
  for (int p = first; p <= last; ++p) {
    SetRadioCheck(p, true);
    CheckMenuItem(p, p == position);
  }
  return true;
}

std::shared_ptr<Menu> CopyMenu(const Menu& source) {
  auto copy = std::make_shared<Menu>();
  for (int p = 0; p < source.GetMenuItemCount(); ++p) {
    const Menu::Item& i = *source.item(p);
    if (i.separator)
      copy->AppendSeparator();
    else if (i.popup)
      copy->AppendPopup(i.text, CopyMenu(*i.popup));
    else
      copy->AppendMenu(i.state | (i.radio ? MFT_RADIOCHECK : 0), i.id, i.text);
    if (i.popup) copy->EnableMenuItem(p, i.state);
  }
  return copy;
}

}  // namespace ui
