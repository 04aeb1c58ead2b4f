#pragma once
// Menus as data, addressed by position as the program addresses them: items with an id, a text
// (after "\t" the shortcut shown beside it), a state, and popups holding further menus. The
// screen shows a menu through a view of the layer that is rebuilt when the data changed.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/export.h"

namespace ui {

// State and kind flags keep their Windows values.
inline constexpr unsigned MF_STRING = 0x0000;
inline constexpr unsigned MF_ENABLED = 0x0000;
inline constexpr unsigned MF_GRAYED = 0x0001;
inline constexpr unsigned MF_DISABLED = 0x0002;
inline constexpr unsigned MF_UNCHECKED = 0x0000;
inline constexpr unsigned MF_CHECKED = 0x0008;
inline constexpr unsigned MF_POPUP = 0x0010;
inline constexpr unsigned MF_SEPARATOR = 0x0800;
inline constexpr unsigned MFT_RADIOCHECK = 0x0200;

class TWUI_API Menu {
 public:
  struct Item {
    unsigned id = 0;          // 0 for separators and popups
    std::string text;
    unsigned state = 0;       // MF_GRAYED, MF_DISABLED, MF_CHECKED
    bool separator = false;
    bool radio = false;       // a checked item shows a dot, not a tick
    std::shared_ptr<Menu> popup;
  };

  [[nodiscard]] int GetMenuItemCount() const { return static_cast<int>(items_.size()); }
  // Null when the item is no popup or the position is out of range.
  [[nodiscard]] Menu* GetSubMenu(int position) const;
  // -1 for a popup or a position out of range, 0 for a separator.
  [[nodiscard]] int GetMenuItemID(int position) const;
  [[nodiscard]] std::string GetMenuString(int position) const;
  // The state flags, with MF_POPUP or MF_SEPARATOR for those; 0xFFFFFFFF out of range.
  [[nodiscard]] unsigned GetMenuState(int position) const;
  [[nodiscard]] const Item* item(int position) const;

  // By position; each answers false out of range.
  bool EnableMenuItem(int position, unsigned flags);  // MF_ENABLED or MF_GRAYED | MF_DISABLED
  bool CheckMenuItem(int position, bool checked);
  bool SetMenuItemText(int position, const std::string& text);
  bool SetRadioCheck(int position, bool radio);
  bool DeleteMenu(int position);
  void AppendMenu(unsigned flags, unsigned id, const std::string& text);
  void AppendPopup(const std::string& text, std::shared_ptr<Menu> popup);
  void AppendSeparator();
  // Checks `position` with a radio mark and clears the other items of first..last.
  bool CheckMenuRadioItem(int first, int last, int position);

  // Counts every change, so that a view can tell whether it must rebuild.
  [[nodiscard]] std::uint64_t version() const { return version_; }

 private:
  Item* at(int position);
  void changed() { ++version_; }
  std::vector<Item> items_;
  std::uint64_t version_ = 0;
};

// A deep copy, so that each frame edits a menu of its own.
TWUI_API std::shared_ptr<Menu> CopyMenu(const Menu& source);

}  // namespace ui
