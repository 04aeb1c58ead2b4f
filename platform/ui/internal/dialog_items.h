#pragma once
// Inside the layer: a dialog item as a Qt widget at its place in the frame.
#include <functional>
#include <string>

#include "platform/ui/dialog_template.h"

class QWidget;

namespace ui::detail {

// What an item sends: its id and the notification code.
using item_notify = std::function<void(unsigned id, unsigned code)>;

QWidget* make_item(const DialogItem& item, QWidget& frame, const item_notify& notify);
// The text of a text, edit, button or check box (a choice's chosen word); null changes nothing.
void set_item_text(QWidget* item, const std::string& text);
[[nodiscard]] std::string item_text(const QWidget* item);

}  // namespace ui::detail
