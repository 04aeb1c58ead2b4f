#include "app/ui_box_sink.h"

#include "platform/ui/message_box.h"

namespace {

ui::BoxButtons ui_buttons(BoxButtons buttons) {
  switch (buttons) {
    case BoxButtons::ok: return ui::BoxButtons::ok;
    case BoxButtons::ok_cancel: return ui::BoxButtons::ok_cancel;
    case BoxButtons::yes_no: return ui::BoxButtons::yes_no;
    case BoxButtons::yes_no_cancel: return ui::BoxButtons::yes_no_cancel;
  }
  return ui::BoxButtons::ok;
}

// Questions are asked with the warning icon, as every question of the program is.
ui::BoxIcon ui_icon(BoxIcon icon) {
  switch (icon) {
    case BoxIcon::warning:
    case BoxIcon::question: return ui::BoxIcon::warning;
    case BoxIcon::information: return ui::BoxIcon::information;
    case BoxIcon::error: return ui::BoxIcon::error;
  }
  return ui::BoxIcon::none;
}

BoxAnswer core_answer(int answer) {
  switch (answer) {
    case ui::IDOK: return BoxAnswer::ok;
    case ui::IDYES: return BoxAnswer::yes;
    case ui::IDNO: return BoxAnswer::no;
    default: return BoxAnswer::cancel;
  }
}

}  // namespace

BoxAnswer UiBoxSink::Show(const std::string& text, BoxIcon icon, BoxButtons buttons) {
  return core_answer(ui::MessageBox(text, ui_buttons(buttons), ui_icon(icon)));
}
