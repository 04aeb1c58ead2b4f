#include "platform/ui/internal/window_widget.h"

#include <QCloseEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include "platform/ui/input.h"
#include "platform/ui/internal/key_table.h"
#include "platform/ui/internal/ui_state.h"
#include "platform/ui/internal/window_impl.h"

namespace ui::detail {
namespace {

WPARAM mouse_flags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
  WPARAM flags = 0;
  if (buttons & Qt::LeftButton) flags |= MK_LBUTTON;
  if (buttons & Qt::RightButton) flags |= MK_RBUTTON;
  if (buttons & Qt::MiddleButton) flags |= MK_MBUTTON;
  if (modifiers & Qt::ShiftModifier) flags |= MK_SHIFT;
  if (modifiers & Qt::ControlModifier) flags |= MK_CONTROL;
  return flags;
}

void post_input(window_id origin, const raw_input& input, gdi::point screen) {
  SendInput(origin, input.message, input.wParam, input.lParam, screen);
}

unsigned button_message(Qt::MouseButton button, bool down) {
  switch (button) {
    case Qt::LeftButton:
      return down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
    case Qt::RightButton:
      return down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
    case Qt::MiddleButton:
      return down ? WM_MBUTTONDOWN : WM_MBUTTONUP;
    default:
      return 0;
  }
}

}  // namespace

window_widget::window_widget(window_id id, QWidget* parent) : QWidget(parent), id_(id) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
  setMouseTracking(true);
  setFocusPolicy(Qt::ClickFocus);
}

void window_widget::set_top_inset(int inset) {
  const QRect g = geometry();
  const int grow = inset - top_inset_;
  top_inset_ = inset;
  setGeometry(g.x(), g.y() - grow, g.width(), g.height() + grow);
}

void window_widget::place(const gdi::rect& client) {
  // A child's client coordinates start below its parent's menu bar.
  const auto* parent = dynamic_cast<const window_widget*>(parentWidget());
  const int below = parent != nullptr ? parent->top_inset_ : 0;
  setGeometry(client.left, client.top - top_inset_ + below, client.width() + right_inset_,
              client.height() + top_inset_ + bottom_inset_);
}

void window_widget::show_area(const gdi::rect& area) { update(area.left, area.top + top_inset_, area.width(), area.height()); }


void window_widget::paintEvent(QPaintEvent* event) {
  Window* window = FromId(id_);
  if (window == nullptr) return;
  const gdi::surface& s = window->client_surface();
  if (s.width() == 0 || s.height() == 0) return;
  // RGB32 reads the fourth byte as opaque, whatever the program left there.
  const QImage image(reinterpret_cast<const uchar*>(s.row(0)), s.width(), s.height(), s.width() * 4,
                     QImage::Format_RGB32);
  QPainter painter(this);
  const QRect area = event->rect().intersected(QRect(0, top_inset_, s.width(), s.height()));
  painter.drawImage(area, image, area.translated(0, -top_inset_));
}

void window_widget::mouse(unsigned message, QMouseEvent* event) {
  if (message == 0) return;
  const QPoint local = event->position().toPoint() - QPoint(0, top_inset_);
  post_input(id_, {message, mouse_flags(event->buttons(), event->modifiers()), 0, 0},
             ClientToScreen(id_, {local.x(), local.y()}));
}

void window_widget::mousePressEvent(QMouseEvent* event) { mouse(button_message(event->button(), true), event); }
// A double click is the router's to find, by the program's own rules.
void window_widget::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }
void window_widget::mouseReleaseEvent(QMouseEvent* event) { mouse(button_message(event->button(), false), event); }
void window_widget::mouseMoveEvent(QMouseEvent* event) { mouse(WM_MOUSEMOVE, event); }

void window_widget::wheelEvent(QWheelEvent* event) {
  const QPoint local = event->position().toPoint() - QPoint(0, top_inset_);
  const WPARAM flags = mouse_flags(event->buttons(), event->modifiers());
  const auto delta = static_cast<std::uint16_t>(static_cast<std::int16_t>(event->angleDelta().y()));
  post_input(id_, {WM_MOUSEWHEEL, flags | WPARAM{delta} << 16, 0, 0}, ClientToScreen(id_, {local.x(), local.y()}));
}

void window_widget::leaveEvent(QEvent*) {
  if (parentWidget() == nullptr) post_input(id_, {WM_MOUSELEAVE, 0, 0, 0}, GetCursorPos());
}

void post_key(window_id id, bool down, const QKeyEvent& event, unsigned serial) {
  // X11 repeats a held key as release and press pairs: only the presses stand for anything.
  if (!down && event.isAutoRepeat()) return;
  const unsigned vk = virtual_key(event.key(), (event.modifiers() & Qt::KeypadModifier) != 0);
  const bool alt = (event.modifiers() & Qt::AltModifier) != 0 && vk != VK_MENU;
  LPARAM flags = 1 | static_cast<LPARAM>(serial & 0xFF) << 16;  // repeat count, scan-code field
  if (event.isAutoRepeat()) flags |= LPARAM{1} << 30;
  if (!down) flags |= LPARAM{3} << 30;
  if (vk != 0) {
    const unsigned message = down ? (alt ? WM_SYSKEYDOWN : WM_KEYDOWN) : (alt ? WM_SYSKEYUP : WM_KEYUP);
    post_input(id, {message, vk, flags, 0}, GetCursorPos());
  }
  const QString text = event.text();
  if (down && !alt && text.size() == 1 && text[0].unicode() >= 0x20 && text[0].unicode() != 0x7F)
    post_input(id, {WM_CHAR, text[0].unicode(), flags, 0}, GetCursorPos());
}

void post_focus(window_id id) {
  if (GetFocus() == id) return;
  queued_message queued;
  queued.message = {id, focus_message, 0, 0, clock_ms(), GetCursorPos()};
  post(std::move(queued));
}

void window_widget::key(bool down, QKeyEvent* event) { post_key(id_, down, *event); }

void window_widget::keyPressEvent(QKeyEvent* event) { key(true, event); }
void window_widget::keyReleaseEvent(QKeyEvent* event) { key(false, event); }

void window_widget::focusInEvent(QFocusEvent*) { post_focus(id_); }

void window_widget::closeEvent(QCloseEvent* event) {
  event->ignore();
  PostClose(id_);
}

void window_widget::resizeEvent(QResizeEvent*) {
  Window* window = FromId(id_);
  if (window == nullptr || parentWidget() != nullptr) return;
  window_impl& impl = window_impl::of(*window);
  const QRect g = geometry().adjusted(0, top_inset_, -right_inset_, -bottom_inset_);
  if (g.width() == impl.rect.width() && g.height() == impl.rect.height()) return;
  impl.rect = {g.x(), g.y(), g.x() + g.width(), g.y() + g.height()};
  impl.resize(g.width(), g.height());
  PostMessage(id_, WM_SIZE, 0, MAKELPARAM(g.width(), g.height()));
}

void window_widget::moveEvent(QMoveEvent*) {
  Window* window = FromId(id_);
  if (window == nullptr || parentWidget() != nullptr) return;
  window_impl& impl = window_impl::of(*window);
  const QRect g = geometry().adjusted(0, top_inset_, -right_inset_, -bottom_inset_);
  impl.rect = {g.x(), g.y(), g.x() + impl.rect.width(), g.y() + impl.rect.height()};
}

}  // namespace ui::detail
