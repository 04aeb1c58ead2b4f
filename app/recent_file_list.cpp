#include "app/recent_file_list.h"

#include <algorithm>

#include "app/command_ids.h"
#include "app/profile.h"

namespace {

const char* const section = "Recent File List";

std::string entry_name(int index) { return "File" + std::to_string(index + 1); }

bool is_entry(const ui::Menu& menu, int position) {
  const int id = menu.GetMenuItemID(position);
  return id >= static_cast<int>(ID_RECENT_FILE_FIRST) &&
         id < static_cast<int>(ID_RECENT_FILE_FIRST) + RecentFileList::capacity;
}

// "&1 path", an ampersand of the path doubled so that it shows as itself.
std::string item_text(int index, const std::string& path) {
  std::string text(1, '&');
  text += std::to_string(index + 1);
  text += ' ';
  for (char c : path) {
    text += c;
    if (c == '&') text += c;
  }
  return text;
}

void append(ui::Menu& menu, const ui::Menu::Item& item) {
  if (item.separator)
    menu.AppendSeparator();
  else if (item.popup)
    menu.AppendPopup(item.text, item.popup);
  else
    menu.AppendMenu(item.state, item.id, item.text);
}

}  // namespace

RecentFileList::RecentFileList(const Profile& profile) : profile_(profile) {
  for (int i = 0; i < capacity; ++i) {
    std::string path = profile_.GetString(section, entry_name(i), "");
    if (!path.empty()) entries_.push_back(std::move(path));
  }
}

void RecentFileList::Add(const std::string& path) {
  std::erase(entries_, path);
  entries_.insert(entries_.begin(), path);
  if (entries_.size() > capacity) entries_.resize(capacity);
  Write();
}

void RecentFileList::Remove(int index) {
  if (index < 0 || index >= static_cast<int>(entries_.size())) return;
  entries_.erase(entries_.begin() + index);
  Write();
}

// Entries past the list's end are written empty, so that a removed one does not come back.
void RecentFileList::Write() const {
  for (int i = 0; i < capacity; ++i)
    profile_.WriteString(section, entry_name(i), i < static_cast<int>(entries_.size()) ? entries_[i] : "");
}

// The menu has no insertion: the items after the list are taken out and appended again.
void RecentFileList::UpdateMenu(ui::Menu& file_menu) const {
  int position = 0;
  while (position < file_menu.GetMenuItemCount() && !is_entry(file_menu, position)) ++position;
  if (position == file_menu.GetMenuItemCount()) return;
  std::vector<ui::Menu::Item> tail;
  for (int p = position; p < file_menu.GetMenuItemCount(); ++p)
    if (!is_entry(file_menu, p)) tail.push_back(*file_menu.item(p));
  while (file_menu.GetMenuItemCount() > position) file_menu.DeleteMenu(position);
  if (entries_.empty()) file_menu.AppendMenu(ui::MF_GRAYED | ui::MF_DISABLED, ID_RECENT_FILE_FIRST, "Recent File");
  for (int i = 0; i < static_cast<int>(entries_.size()); ++i) {
    const unsigned id = ID_RECENT_FILE_FIRST + static_cast<unsigned>(i);
    file_menu.AppendMenu(ui::MF_STRING, id, item_text(i, entries_[i]));
  }
  for (const ui::Menu::Item& item : tail) append(file_menu, item);
}
