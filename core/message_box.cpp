#include "core/message_box.h"

#include <atomic>
#include <iostream>

namespace {

std::atomic<MessageBoxSink*> installed_sink{nullptr};

BoxAnswer unattended_answer(BoxButtons buttons) {
  switch (buttons) {
    case BoxButtons::ok:
      return BoxAnswer::ok;
    case BoxButtons::yes_no:
      return BoxAnswer::no;
    case BoxButtons::ok_cancel:
    case BoxButtons::yes_no_cancel:
      break;
  }
  return BoxAnswer::cancel;
}

BoxAnswer show(const std::string& text, BoxIcon icon, BoxButtons buttons) {
  if (MessageBoxSink* sink = installed_sink.load()) return sink->Show(text, icon, buttons);
  std::clog << text << std::endl;
  return unattended_answer(buttons);
}

}  // namespace

MessageBoxSink* SetMessageBoxSink(MessageBoxSink* sink) { return installed_sink.exchange(sink); }

void WarningBox(const std::string& text) { (void)show(text, BoxIcon::warning, BoxButtons::ok); }

BoxAnswer WarningBox(const std::string& text, BoxButtons buttons) { return show(text, BoxIcon::warning, buttons); }

BoxAnswer QuestionBox(const std::string& text, BoxButtons buttons) { return show(text, BoxIcon::question, buttons); }

BoxAnswer ErrorBox(const std::string& text, BoxButtons buttons) { return show(text, BoxIcon::error, buttons); }
