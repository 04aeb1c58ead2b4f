#include "platform/ui/popup_menu.h"

#include <QMenu>

#include <deque>

#include "platform/ui/menu_view.h"
#include "platform/ui/prompt_service.h"
#include "platform/ui/ui_state.h"
#include "platform/ui/window.h"

namespace ui {
namespace {

std::deque<std::function<unsigned(const Menu&)>>& expected_popups() {
  static std::deque<std::function<unsigned(const Menu&)>> expected;
  return expected;
}

}  // namespace

unsigned TrackPopupMenu(const Menu& menu, unsigned flags, int x, int y, Window*) {
  if (detail::state().test_mode) {
    if (expected_popups().empty()) {
      detail::report_failure("a popup menu that the test did not expect was shown");
      return 0;
    }
    const auto answer = std::move(expected_popups().front());
    expected_popups().pop_front();
    return answer(menu);
  }
  QMenu view;
  detail::fill_qt_menu(view, CopyMenu(menu), {}, {});
  QPoint at(x, y);
  if ((flags & TPM_RIGHTALIGN) != 0) at.rx() -= view.sizeHint().width();
  const QAction* chosen = view.exec(at);
  return chosen != nullptr ? chosen->data().toUInt() : 0;
}

}  // namespace ui

namespace ui::test {

void ExpectPopupMenu(std::function<unsigned(const Menu&)> answer) { expected_popups().push_back(std::move(answer)); }

bool AllPromptsCame() {
  const bool all = expected_popups().empty();
  expected_popups().clear();
  return detail::all_boxes_came() && all;
}

}  // namespace ui::test
