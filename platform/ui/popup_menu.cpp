#include "platform/ui/popup_menu.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QTimer>

#include <utility>
#include <vector>

#include "platform/ui/internal/installed.h"
#include "platform/ui/internal/menu_view.h"
#include "platform/ui/internal/ui_state.h"
#include "platform/ui/window.h"

namespace ui {
namespace {

// The menus from `view` down to the one holding the enabled item `id`, each with the action to
// make current in it.
bool path_to(QMenu& view, unsigned id, std::vector<std::pair<QMenu*, QAction*>>& path) {
  for (QAction* action : view.actions()) {
    if (QMenu* sub = action->menu()) {
      path.emplace_back(&view, action);
      if (path_to(*sub, id, path)) return true;
      path.pop_back();
    } else if (!action->isSeparator() && action->isEnabled() && action->data().toUInt() == id) {
      path.emplace_back(&view, action);
      return true;
    }
  }
  return false;
}

void press(QMenu& menu, Qt::Key key) {
  QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(&menu, &event);
}

// A test's choice made on the menu the screen shows, as the user makes it with the keys: the
// item made current in each menu on its way, then Enter; Escape for none.
void choose_on_screen(QMenu& view, unsigned id) {
  std::vector<std::pair<QMenu*, QAction*>> path;
  if (id == 0 || !path_to(view, id, path)) {
    if (id != 0) detail::report_failure("the popup menu has no enabled item " + std::to_string(id) + " to choose");
    press(view, Qt::Key_Escape);
    return;
  }
  for (auto [menu, action] : path) menu->setActiveAction(action);
  press(*path.back().first, Qt::Key_Return);
}

}  // namespace

unsigned TrackPopupMenu(const Menu& menu, unsigned flags, int x, int y, Window*) {
  const auto scripted = detail::answers().MenuAnswerTo(menu);
  QMenu view;
  detail::fill_qt_menu(view, CopyMenu(menu), {}, {});
  QPoint at(x, y);
  if ((flags & TPM_RIGHTALIGN) != 0) at.rx() -= view.sizeHint().width();
  if (scripted) QTimer::singleShot(0, &view, [&] { choose_on_screen(view, *scripted ? (*scripted)(menu) : 0); });
  if (const auto limit = detail::supervisor().LoopLimitMs())
    QTimer::singleShot(static_cast<int>(*limit), &view, [&view] {
      detail::report_failure("a popup menu stayed open past its time limit");
      view.hide();
    });
  const QAction* chosen = view.exec(at);
  return chosen != nullptr ? chosen->data().toUInt() : 0;
}

}  // namespace ui
