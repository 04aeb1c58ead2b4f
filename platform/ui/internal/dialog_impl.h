#pragma once
// Inside the layer: a dialog's Qt frame and items.
#include <QDialog>
#include <QPointer>

#include <map>

#include "platform/ui/dialog.h"

namespace ui::detail {

// The frame: Esc and the close box reach the dialog as IDCANCEL.
class dialog_frame final : public QDialog {
 public:
  dialog_frame(Dialog& dialog, QWidget* parent);
  void reject() override;

 private:
  Dialog& dialog_;
};

struct dialog_impl {
  QPointer<dialog_frame> frame;
  std::map<unsigned, QPointer<QWidget>> items;
  window_id owner = 0;
  bool modal = false;

  static dialog_impl* of(Dialog& dialog) { return dialog.impl_.get(); }
  [[nodiscard]] QWidget* item(unsigned id) const;
};

// An item's notification, or Esc and the close box, handed to the dialog's OnCommand.
void notify(Dialog& dialog, unsigned id, unsigned code);
// While an item's notification runs, its frame may not be deleted at once.
[[nodiscard]] bool inside_notification();
// The Qt widget that a window or a dialog of that id shows; null for none.
QWidget* widget_of(window_id id);
// Paints the frame and its items at once, once the window system shows it (a window manager
// maps a new window after a round trip or two), waiting at most a second for that.
void paint_now(QWidget& frame);
// A dialog's frame gets a window id of its own, so that boxes can name it as their owner.
window_id register_frame(QWidget* frame);
void unregister_frame(window_id id);

}  // namespace ui::detail
