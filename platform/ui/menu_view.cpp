#include "platform/ui/internal/menu_view.h"

#include <QActionGroup>
#include <QEvent>
#include <QIcon>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QScreen>

#include <exception>
#include <map>

#include "platform/ui/application.h"
#include "platform/ui/frame_window.h"
#include "platform/ui/internal/picture_image.h"
#include "platform/ui/internal/ui_state.h"
#include "platform/ui/internal/window_impl.h"
#include "platform/ui/internal/window_widget.h"

namespace ui::detail {
namespace {

// Windows marks a mnemonic with "&" and Qt would register a key for it: the program decides
// every key itself, so the mark goes and a literal "&" stays one.
QString qt_text(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '&') {
      out += text[i];
    } else if (i + 1 < text.size() && text[i + 1] == '&') {
      out += "&&";
      ++i;
    }
  }
  return QString::fromStdString(out);
}

// A popup's own item is marked as any other, as the "AVI" popup is for its format.
void show_mark(QAction& action, const Menu::Item& item) {
  if ((item.state & MF_CHECKED) == 0 && !item.radio) return;
  action.setCheckable(true);
  action.setChecked((item.state & MF_CHECKED) != 0);
  if (item.radio) (new QActionGroup(&action))->addAction(&action);  // a group shows the dot
}

void fill_item(QMenu& view, const Menu::Item& item, const std::function<void(Menu&)>& before_open,
               const std::function<void(unsigned)>& hovered) {
  if (item.separator) {
    view.addSeparator();
    return;
  }
  const bool enabled = (item.state & (MF_GRAYED | MF_DISABLED)) == 0;
  if (item.popup) {
    QMenu* sub = view.addMenu(qt_text(item.text));
    sub->setEnabled(enabled);
    show_mark(*sub->menuAction(), item);
    fill_qt_menu(*sub, item.popup, before_open, hovered);
    return;
  }
  QAction* action = view.addAction(qt_text(item.text));
  action->setData(item.id);
  action->setEnabled(enabled);
  show_mark(*action, item);
}

// The data a Qt menu was last built from.
struct built_menu {
  std::weak_ptr<Menu> menu;
  std::uint64_t version = ~std::uint64_t{0};
};

// The nested popups take `before_open` along, to run it when they open in turn.
void rebuild_if_changed(QMenu& view, built_menu& built, const std::function<void(Menu&)>& before_open,
                        const std::function<void(unsigned)>& hovered) {
  const std::shared_ptr<Menu> menu = built.menu.lock();
  if (!menu || menu->version() == built.version) return;
  built.version = menu->version();
  for (QMenu* sub : view.findChildren<QMenu*>(Qt::FindDirectChildrenOnly)) sub->deleteLater();
  view.clear();
  for (int p = 0; p < menu->GetMenuItemCount(); ++p) fill_item(view, *menu->item(p), before_open, hovered);
}

struct frame_menu_bar {
  QMenuBar* bar = nullptr;
  std::weak_ptr<Menu> menu;
  std::uint64_t version = ~std::uint64_t{0};
};

std::map<window_id, frame_menu_bar>& bars() {
  static std::map<window_id, frame_menu_bar> all;
  return all;
}

// Keeps the bar as wide as its frame.
class bar_sizer final : public QObject {
 public:
  explicit bar_sizer(QMenuBar* bar) : QObject(bar), bar_(bar) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Resize) bar_->setGeometry(0, 0, static_cast<QWidget*>(watched)->width(), bar_->height());
    return false;
  }

 private:
  QMenuBar* bar_;
};

void build_bar(FrameWindow& frame, frame_menu_bar& entry) {
  const window_id id = frame.id();
  const auto run = [id](const std::function<void(FrameWindow&)>& work) {
    guarded([&] {
      if (auto* f = dynamic_cast<FrameWindow*>(FromId(id))) work(*f);
    });
  };
  // Qt closes every open popup when another window shows, and a submenu that closes while Qt
  // opens it takes Qt down: the box that reports a failed update waits until the popup is open.
  const auto before_open = [id](Menu& popup) {
    try {
      if (auto* f = dynamic_cast<FrameWindow*>(FromId(id))) f->UpdateMenuPopup(popup);
    } catch (...) {
      PostTask(id, [failure = std::current_exception()] { std::rethrow_exception(failure); });
    }
  };
  const auto hovered = [run](unsigned item) { run([&](FrameWindow& f) { f.OnMenuSelect(item); }); };
  for (QMenu* sub : entry.bar->findChildren<QMenu*>(Qt::FindDirectChildrenOnly)) sub->deleteLater();
  entry.bar->clear();
  const std::shared_ptr<Menu> menu = entry.menu.lock();
  entry.version = menu ? menu->version() : 0;
  if (!menu) return;
  for (int p = 0; p < menu->GetMenuItemCount(); ++p) {
    const Menu::Item& item = *menu->item(p);
    if (!item.popup) {
      QAction* action = entry.bar->addAction(qt_text(item.text));
      action->setData(item.id);
      continue;
    }
    QMenu* popup = entry.bar->addMenu(qt_text(item.text));
    popup->setEnabled((item.state & (MF_GRAYED | MF_DISABLED)) == 0);
    fill_qt_menu(*popup, item.popup, before_open, hovered);
    QObject::connect(popup, &QMenu::aboutToHide, [run] { run([](FrameWindow& f) { f.OnMenuClosed(); }); });
  }
}

}  // namespace

void fill_qt_menu(QMenu& view, const std::shared_ptr<Menu>& menu, const std::function<void(Menu&)>& before_open,
                  const std::function<void(unsigned)>& hovered) {
  auto built = std::make_shared<built_menu>();
  built->menu = menu;
  QObject::connect(&view, &QMenu::aboutToShow, [&view, built, before_open, hovered] {
    if (const std::shared_ptr<Menu> shown = built->menu.lock(); shown && before_open) before_open(*shown);
    rebuild_if_changed(view, *built, before_open, hovered);
  });
  QObject::connect(&view, &QMenu::hovered, [hovered](QAction* action) {
    if (hovered) hovered(action->data().toUInt());
  });
  rebuild_if_changed(view, *built, before_open, hovered);
}

void attach_menu_view(FrameWindow& frame) {
  if (!frame.exists()) return;
  window_widget* widget = window_impl::of(frame).widget;
  frame_menu_bar& entry = bars()[frame.id()];
  if (entry.bar == nullptr) {
    entry.bar = new QMenuBar(widget);
    entry.bar->setNativeMenuBar(false);
    widget->installEventFilter(new bar_sizer(entry.bar));
    const window_id id = frame.id();
    QObject::connect(entry.bar, &QMenuBar::triggered, [id](QAction* action) {
      if (const unsigned command = action->data().toUInt(); command != 0)
        PostMessage(id, WM_COMMAND, command_wparam(command, CommandSource::menu), 0);
    });
    QObject::connect(entry.bar, &QObject::destroyed, [id] { bars().erase(id); });
  }
  entry.menu = frame.shared_menu();
  build_bar(frame, entry);
  const int height = frame.GetMenu() != nullptr ? entry.bar->sizeHint().height() : 0;
  entry.bar->setGeometry(0, 0, widget->width(), height);
  entry.bar->setVisible(height > 0);
  widget->set_top_inset(height);
}

void refresh_menu_bar(FrameWindow& frame) {
  const auto found = bars().find(frame.id());
  if (found == bars().end()) return;
  const std::shared_ptr<Menu> menu = found->second.menu.lock();
  if (menu && menu->version() != found->second.version) build_bar(frame, found->second);
}

// The window first takes the screen's free area, which is all a desktop without a window
// manager would give it; a window manager then maximizes it as its own.
void show_maximized(Window& window) {
  if (!window.exists()) return;
  QWidget* widget = window_impl::of(window).widget;
  if (const QScreen* screen = widget->screen()) widget->setGeometry(screen->availableGeometry());
  widget->showMaximized();
}

void set_window_icon(Window& window, const Picture& icon) {
  if (window.exists()) window_impl::of(window).widget->setWindowIcon(QIcon(QPixmap::fromImage(picture_image(icon))));
}

}  // namespace ui::detail
