#include "platform/ui/edit_control.h"

#include <QApplication>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>
#include <deque>
#include <map>

#include "platform/ui/internal/key_table.h"
#include "platform/ui/internal/ui_state.h"
#include "platform/ui/internal/window_impl.h"
#include "platform/ui/internal/window_widget.h"

namespace ui {

// The Qt edit, and the key events it got that wait for their messages to be dispatched.
struct EditControl::native final : QObject {
  struct pending_key {
    unsigned serial;
    std::unique_ptr<QKeyEvent> event;
    bool by_char;  // a key without a virtual-key code comes as WM_CHAR alone
  };

  window_id id = 0;
  QLineEdit* edit = nullptr;
  std::deque<pending_key> pending;
  unsigned next_serial = 0;
  bool replaying = false;

  bool eventFilter(QObject*, QEvent* event) override {
    switch (event->type()) {
      case QEvent::KeyPress:
      case QEvent::KeyRelease: {
        if (replaying) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        const unsigned serial = next_serial++ & 0xFF;
        const bool by_char = detail::virtual_key(key->key(), (key->modifiers() & Qt::KeypadModifier) != 0) == 0;
        pending.push_back({serial, std::unique_ptr<QKeyEvent>(key->clone()), by_char});
        detail::post_key(id, event->type() == QEvent::KeyPress, *key, serial);
        return true;
      }
      case QEvent::FocusIn:
        detail::post_focus(id);
        return false;
      default:
        return false;
    }
  }

  // The key event of a message that reached the default handling goes into the edit; those
  // before it were taken on the way and are dropped.
  void replay(LPARAM lParam, bool by_char) {
    const unsigned serial = static_cast<unsigned>((lParam >> 16) & 0xFF);
    const auto found = std::find_if(pending.begin(), pending.end(),
                                    [&](const pending_key& k) { return k.serial == serial && k.by_char == by_char; });
    if (found == pending.end()) return;
    while (!pending.empty()) {
      pending_key key = std::move(pending.front());
      pending.pop_front();
      if (key.serial != serial) continue;
      // To the edit alone: a key it ignores (a modifier, Alt+key) would go on to the window's
      // widget, which would post it as a second key press or release.
      replaying = true;
      static_cast<QObject*>(edit)->event(key.event.get());
      replaying = false;
      return;
    }
  }
};

EditControl::EditControl() : native_(std::make_unique<native>()) {}

EditControl::~EditControl() {
  if (exists()) DestroyWindow();
}

bool EditControl::Create(Window& parent, const gdi::rect& where, unsigned control_id) {
  control_id_ = control_id;
  if (!ChildWindow::Create(&parent, where)) return false;
  detail::window_widget* widget = detail::window_impl::of(*this).widget;
  native_->id = id();
  native_->edit = new QLineEdit(widget);
  native_->edit->setGeometry(0, 0, where.width(), where.height());
  native_->edit->setFrame(false);
  native_->edit->installEventFilter(native_.get());
  native_->edit->show();
  widget->setFocusProxy(native_->edit);
  const window_id self = id(), parent_id = parent.id();
  QObject::connect(native_->edit, &QLineEdit::textChanged, [self, parent_id, control_id] {
    detail::guarded([&] {
      if (Window* p = FromId(parent_id); p != nullptr && FromId(self) != nullptr)
        p->SendMessage(WM_COMMAND, (control_id & 0xFFFF) | WPARAM{EN_CHANGE} << 16, static_cast<LPARAM>(self));
    });
  });
  return true;
}

void EditControl::SetText(const std::string& text) {
  if (native_->edit != nullptr && exists()) native_->edit->setText(QString::fromStdString(text));
}

std::string EditControl::GetText() const {
  return native_->edit != nullptr && exists() ? native_->edit->text().toStdString() : std::string();
}

std::string EditControl::GetSelectedText() const {
  return native_->edit != nullptr && exists() ? native_->edit->selectedText().toStdString() : std::string();
}

void EditControl::SetSel(int start, int end) {
  if (native_->edit == nullptr || !exists()) return;
  const int length = static_cast<int>(native_->edit->text().size());
  const int last = end < 0 ? length : std::min(end, length);
  native_->edit->setSelection(start, last - start);
}

void EditControl::SetFont(const gdi::font& font) {
  if (native_->edit == nullptr || !exists()) return;
  QFont qt_font = native_->edit->font();
  if (!font.file().empty()) {
    static std::map<std::string, QString> families;  // a font file is registered with Qt once
    auto [found, fresh] = families.try_emplace(font.file());
    if (fresh) {
      const QStringList names = QFontDatabase::applicationFontFamilies(
          QFontDatabase::addApplicationFont(QString::fromStdString(font.file())));
      if (!names.isEmpty()) found->second = names.front();
    }
    if (!found->second.isEmpty()) qt_font.setFamily(found->second);
  }
  if (font.pixel_size() > 0) qt_font.setPixelSize(font.pixel_size());
  native_->edit->setFont(qt_font);
}

void EditControl::OnSize(unsigned, int cx, int cy) {
  if (native_->edit != nullptr) native_->edit->setGeometry(0, 0, cx, cy);
}

LRESULT EditControl::WindowProc(unsigned message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_KEYDOWN: case WM_KEYUP: case WM_SYSKEYDOWN: case WM_SYSKEYUP: {
      const LRESULT result = ChildWindow::WindowProc(message, wParam, lParam);
      if (exists()) native_->replay(lParam, false);
      return result;
    }
    case WM_CHAR: {
      const LRESULT result = ChildWindow::WindowProc(message, wParam, lParam);
      if (exists()) native_->replay(lParam, true);
      return result;
    }
    case WM_DESTROY:
      native_->edit = nullptr;  // it goes with the window's widget
      native_->pending.clear();
      break;
    default:
      break;
  }
  return ChildWindow::WindowProc(message, wParam, lParam);
}

bool IsEditControl(window_id window) { return dynamic_cast<EditControl*>(FromId(window)) != nullptr; }

}  // namespace ui
