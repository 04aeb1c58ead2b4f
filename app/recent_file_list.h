#pragma once
// The File menu's list of the projects opened or saved last, newest first, kept in the per-user
// settings ("Recent File List", entries File1 to File4) as the framework keeps it.
#include <string>
#include <vector>

#include "platform/ui/menu.h"

class Profile;

class RecentFileList {
 public:
  static constexpr int capacity = 4;

  explicit RecentFileList(const Profile& profile);

  // Puts the path at the top; an entry of the same path moves there.
  void Add(const std::string& path);
  void Remove(int index);
  [[nodiscard]] const std::vector<std::string>& entries() const { return entries_; }

  // Replaces the list's items in the menu (found by their commands) with one item per entry, or
  // the grayed "Recent File" placeholder when the list is empty.
  void UpdateMenu(ui::Menu& file_menu) const;

 private:
  void Write() const;
  const Profile& profile_;
  std::vector<std::string> entries_;
};
