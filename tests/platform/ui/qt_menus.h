#pragma once
// Menus opened through Qt, as the user's click opens them.
#include <QAction>
#include <QMenu>
#include <QWidget>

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

}  // namespace ui_testing
