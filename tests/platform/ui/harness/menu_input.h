#pragma once
// The test harness's hands on a frame's menus: popups opened through Qt as the user's clicks
// open them, what they show, and the pointer resting on an item.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/message.h"

namespace ui::test {

// An item as the opened popup shows it.
struct ShownMenuItem {
  unsigned command = 0;
  std::string text;
  bool enabled = false;
  bool checked = false;
};

// The popups along a path of item names, opened one below the other from the frame's menu bar
// (or from the deepest popup of another path), closed again when it goes.
class OpenedMenus {
 public:
  OpenedMenus(window_id frame, const std::vector<std::string>& path);
  OpenedMenus(const OpenedMenus& from, const std::vector<std::string>& path);
  ~OpenedMenus();
  OpenedMenus(const OpenedMenus&) = delete;
  OpenedMenus& operator=(const OpenedMenus&) = delete;

  // How far down the path opened.
  [[nodiscard]] std::size_t depth() const;
  // The deepest popup's items in their order, separators left out.
  [[nodiscard]] std::vector<ShownMenuItem> Items() const;
  // The pointer rests on the deepest popup's item of that text.
  void Hover(const std::string& text);
  // The deepest popup's item of that text clicked as a user clicks it: the popups close and the
  // frame gets the item's command.
  void Choose(const std::string& text);
  // Every popup of the path closed, the deepest first.
  void Close();

 private:
  struct popups;
  std::unique_ptr<popups> popups_;
};

}  // namespace ui::test
