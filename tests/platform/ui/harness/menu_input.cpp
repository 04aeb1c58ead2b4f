#include "tests/platform/ui/harness/menu_input.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTest>

#include <string>

#include "platform/ui/application.h"
#include "platform/ui/internal/window_impl.h"
#include "platform/ui/internal/window_widget.h"
#include "platform/ui/window.h"
#include "tests/platform/ui/harness/parts.h"
#include "tests/platform/ui/harness/test.h"

namespace ui::test {

struct OpenedMenus::popups {
  std::vector<QPointer<QMenu>> open;

  // Opens the popups of the named items one below the other, each as the item that holds it
  // opens it (the bar's item, then the popup's), so that Qt announces each, shows it and knows
  // what caused it: a choice then travels up to the bar as a user's does.
  void follow(QWidget* parent, const std::vector<std::string>& path) {
    for (const std::string& name : path) {
      QAction* action = parent != nullptr ? named(*parent, name) : nullptr;
      QMenu* popup = action != nullptr ? action->menu() : nullptr;
      if (popup == nullptr) return;
      if (auto* bar = qobject_cast<QMenuBar*>(parent))
        bar->setActiveAction(action);
      else
        static_cast<QMenu*>(parent)->setActiveAction(action);
      if (!popup->isVisible()) return;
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
  // The deepest popup's item of that text; null, with a failure, when there is none.
  [[nodiscard]] QAction* item(const std::string& text) const {
    QAction* action = deepest() != nullptr ? named(*deepest(), text) : nullptr;
    if (action == nullptr) harness::report_failure("no item \"" + text + "\" in the open menu");
    return action;
  }
};

OpenedMenus::OpenedMenus(window_id frame, const std::vector<std::string>& path) : popups_(std::make_unique<popups>()) {
  Window* w = FromId(frame);
  QMenuBar* bar = w != nullptr ? detail::window_impl::of(*w).widget->findChild<QMenuBar*>() : nullptr;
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
  if (QAction* action = popups_->item(text)) popups_->deepest()->setActiveAction(action);
}

void OpenedMenus::Choose(const std::string& text) {
  QAction* action = popups_->item(text);
  if (action == nullptr) return;
  QMenu* menu = popups_->deepest();
  QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
  popups_->open.clear();  // the choice closed them all
  if (!InsideMessageLoop()) Flush();
}

void OpenedMenus::Close() {
  for (auto open = popups_->open.rbegin(); open != popups_->open.rend(); ++open)
    if (*open) (*open)->hide();
  popups_->open.clear();
}

}  // namespace ui::test
