#pragma once
// Inside the layer: the Qt widget of a window. It shows the window's surface and turns what
// Qt delivers into queued messages; it runs no program code itself.
#include <QImage>
#include <QKeyEvent>
#include <QWidget>

#include "platform/gdi/types.h"

#include "platform/ui/message.h"

namespace ui::detail {

// Queue a key of Qt's as the window's key messages (`serial` in the scan-code bits lets a
// native control match them to the event), and Qt's focus moving to the window.
void post_key(window_id id, bool down, const QKeyEvent& event, unsigned serial = 0);
void post_focus(window_id id);

class window_widget final : public QWidget {
 public:
  window_widget(window_id id, QWidget* parent);

  // A strip above the client area (a frame's menu bar): the widget reaches that far above it.
  void set_top_inset(int inset);
  [[nodiscard]] int top_inset() const { return top_inset_; }
  // Strips right of and below the client area (scroll bars), inside the window's rectangle.
  void set_scroll_insets(int right, int bottom) {
    right_inset_ = right;
    bottom_inset_ = bottom;
  }
  [[nodiscard]] gdi::rect client_of(const gdi::rect& window) const {
    return {window.left, window.top, window.right - right_inset_, window.bottom - bottom_inset_};
  }
  [[nodiscard]] gdi::rect window_of(const gdi::rect& client) const {
    return {client.left, client.top, client.right + right_inset_, client.bottom + bottom_inset_};
  }
  // Geometry from the client rectangle (in the parent's client area, or on the screen).
  void place(const gdi::rect& client);
  // Asks Qt to show that part of the client surface again.
  void show_area(const gdi::rect& client_area);
  // Inline, for the layer's test harness too.
  [[nodiscard]] QImage grab_client() { return grab(QRect(0, top_inset_, width(), height() - top_inset_)).toImage(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  bool focusNextPrevChild(bool) override { return false; }  // no Qt focus chain

 private:
  void mouse(unsigned message, QMouseEvent* event);
  void key(bool down, QKeyEvent* event);
  window_id id_;
  int top_inset_ = 0;
  int right_inset_ = 0;
  int bottom_inset_ = 0;
};

}  // namespace ui::detail
