#pragma once
// Menus opened through Qt, as the user's clicks open them.
#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QWidget>

#include <initializer_list>
#include <vector>

namespace ui_testing {

inline QAction* action_named(const QWidget& menu, const QString& text) {
  for (QAction* action : menu.actions())
    if (action->text() == text) return action;
  return nullptr;
}

// Opens the popup of the named item of a menu or menu bar: Qt announces it, then shows it.
inline QMenu* open_popup(const QWidget& parent, const QString& text) {
  QAction* action = action_named(parent, text);
  QMenu* popup = action != nullptr ? action->menu() : nullptr;
  if (popup != nullptr) popup->popup({0, 0});
  return popup;
}

// The popups along a path of item names opened one below the other, closed again when it goes.
class opened_menus {
 public:
  opened_menus(const QWidget& from, std::initializer_list<QString> path) {
    const QWidget* parent = &from;
    for (const QString& name : path) {
      QMenu* popup = open_popup(*parent, name);
      if (popup == nullptr) break;
      menus_.emplace_back(popup);
      parent = popup;
    }
  }
  ~opened_menus() {
    for (auto open = menus_.rbegin(); open != menus_.rend(); ++open)
      if (*open) (*open)->hide();
  }
  opened_menus(const opened_menus&) = delete;
  opened_menus& operator=(const opened_menus&) = delete;

  // How far down the path opened.
  [[nodiscard]] std::size_t depth() const { return menus_.size(); }
  [[nodiscard]] QMenu* deepest() const { return menus_.empty() ? nullptr : menus_.back().data(); }

 private:
  std::vector<QPointer<QMenu>> menus_;
};

}  // namespace ui_testing
