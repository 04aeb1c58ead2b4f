#include "tests/platform/ui/harness/menu_input.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

#include <string>

#include "tests/platform/ui/harness/parts.h"
#include "platform/ui/internal/window_impl.h"
#include "platform/ui/internal/window_widget.h"
#include "platform/ui/window.h"

namespace ui::test {

struct OpenedMenus::popups {
  std::vector<QPointer<QMenu>> open;

  // Opens the popups of the named items one below the other: Qt announces each, then shows it.
  void follow(const QWidget* parent, const std::vector<std::string>& path) {
    for (const std::string& name : path) {
      QAction* action = parent != nullptr ? named(*parent, name) : nullptr;
      QMenu* popup = action != nullptr ? action->menu() : nullptr;
      if (popup == nullptr) return;
      popup->popup({0, 0});
      open.emplace_back(popup);
      parent = popup;
    }
  }
  static QAction* named(const QWidget& menu, const std::string& text) {
    for (QAction* action : menu.actions())
      if (action->text().toStdString() == text) return action;
    return nullptr;
  }
  [[nodiscard]] QMenu* deepest() const { return open.empty() ? nullptr : open.back().data(); }
};

OpenedMenus::OpenedMenus(window_id frame, const std::vector<std::string>& path) : popups_(std::make_unique<popups>()) {
  Window* w = FromId(frame);
  const QMenuBar* bar = w != nullptr ? detail::window_impl::of(*w).widget->findChild<QMenuBar*>() : nullptr;
  if (bar == nullptr)
    harness::report_failure("no menu bar on window " + std::to_string(frame));
  else
    popups_->follow(bar, path);
}

OpenedMenus::OpenedMenus(const OpenedMenus& from, const std::vector<std::string>& path)
    : popups_(std::make_unique<popups>()) {
  popups_->follow(from.popups_->deepest(), path);
}

OpenedMenus::~OpenedMenus() { Close(); }

std::size_t OpenedMenus::depth() const { return popups_->open.size(); }

std::vector<ShownMenuItem> OpenedMenus::Items() const {
  std::vector<ShownMenuItem> items;
  if (const QMenu* menu = popups_->deepest())
    for (const QAction* action : menu->actions())
      if (!action->isSeparator())
        items.push_back({action->data().toUInt(), action->text().toStdString(), action->isEnabled(), action->isChecked()});
  return items;
}

void OpenedMenus::Hover(const std::string& text) {
  QMenu* menu = popups_->deepest();
  QAction* action = menu != nullptr ? popups::named(*menu, text) : nullptr;
  if (action == nullptr) return harness::report_failure("no item \"" + text + "\" in the open menu");
  menu->setActiveAction(action);
}

void OpenedMenus::Close() {
  for (auto open = popups_->open.rbegin(); open != popups_->open.rend(); ++open)
    if (*open) (*open)->hide();
  popups_->open.clear();
}

}  // namespace ui::test
