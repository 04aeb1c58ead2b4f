#include "platform/ui/message_box.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QTimer>

#include <mutex>

#include "platform/ui/application.h"
#include "platform/ui/internal/dialog_impl.h"
#include "platform/ui/internal/dialog_loop.h"
#include "platform/ui/internal/installed.h"
#include "platform/ui/internal/prompt_service.h"
#include "platform/ui/internal/ui_state.h"
#include "platform/ui/internal/window_impl.h"
#include "platform/ui/internal/window_widget.h"

namespace ui {
namespace {

struct app_name {
  std::mutex lock;
  std::string name;
};

app_name& the_app_name() {
  static app_name instance;
  return instance;
}

struct button_answer {
  QMessageBox::StandardButton button;
  int answer;
};

constexpr button_answer button_answers[] = {
    {QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}, {QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}};

// The box's buttons in their order on Windows, the default first.
std::vector<QMessageBox::StandardButton> buttons_of(BoxButtons buttons) {
  switch (buttons) {
    case BoxButtons::ok:
      return {QMessageBox::Ok};
    case BoxButtons::ok_cancel:
      return {QMessageBox::Ok, QMessageBox::Cancel};
    case BoxButtons::yes_no_cancel:
      return {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel};
    case BoxButtons::yes_no:
      return {QMessageBox::Yes, QMessageBox::No};
  }
  return {QMessageBox::Ok};
}

int answer_of(QMessageBox::StandardButton button) {
  for (const button_answer& b : button_answers)
    if (b.button == button) return b.answer;
  return 0;
}

QMessageBox::StandardButton button_of(int answer) {
  for (const button_answer& b : button_answers)
    if (b.answer == answer) return b.button;
  return QMessageBox::NoButton;
}

bool is_button_of(int answer, BoxButtons buttons) {
  for (QMessageBox::StandardButton b : buttons_of(buttons))
    if (answer_of(b) == answer) return true;
  return false;
}

QMessageBox::Icon qt_icon(BoxIcon icon) {
  switch (icon) {
    case BoxIcon::none:
      break;
    case BoxIcon::error:
      return QMessageBox::Critical;
    case BoxIcon::question:
      return QMessageBox::Question;
    case BoxIcon::warning:
      return QMessageBox::Warning;
    case BoxIcon::information:
      return QMessageBox::Information;
  }
  return QMessageBox::NoIcon;
}

// The test's answer, checked to be one of the box's buttons.
int scripted_value(const test::Prompt& prompt, const detail::scripted_answer& scripted) {
  const int unattended = detail::unattended_answer(prompt.buttons);
  if (!scripted) return unattended;
  int answer = unattended;
  try {
    answer = scripted(prompt);
  } catch (...) {
    detail::report_failure("the scripted answer to \"" + prompt.text + "\" threw");
    return unattended;
  }
  if (is_button_of(answer, prompt.buttons)) return answer;
  detail::report_failure("the scripted answer " + std::to_string(answer) + " is no button of \"" + prompt.text + "\"");
  return unattended;
}

std::unique_ptr<QMessageBox> make_box(const test::Prompt& prompt, Window* owner) {
  QWidget* parent = owner != nullptr ? detail::window_impl::of(*owner).widget : detail::widget_of(prompt.owner);
  auto box = std::make_unique<QMessageBox>(qt_icon(prompt.icon), QString::fromStdString(prompt.caption),
                                           QString::fromStdString(prompt.text), QMessageBox::NoButton, parent);
  const auto buttons = buttons_of(prompt.buttons);
  for (QMessageBox::StandardButton b : buttons) box->addButton(b);
  box->setDefaultButton(buttons.front());
  if (prompt.buttons == BoxButtons::ok) box->setEscapeButton(QMessageBox::Ok);
  if (prompt.buttons == BoxButtons::ok_cancel || prompt.buttons == BoxButtons::yes_no_cancel)
    box->setEscapeButton(QMessageBox::Cancel);
  return box;
}

int show_qt_box(const test::Prompt& prompt, const detail::script& scripted, Window* owner, bool restricted) {
  const auto box = make_box(prompt, owner);
  if (scripted)
    QTimer::singleShot(0, box.get(), [&prompt, &scripted, &box] {
      if (QAbstractButton* b = box->button(button_of(scripted_value(prompt, *scripted)))) b->click();
    });
  if (!detail::run_dialog(*box, restricted) || box->clickedButton() == nullptr) return detail::unattended_answer(prompt.buttons);
  return answer_of(box->standardButton(box->clickedButton()));
}

}  // namespace

void SetAppName(const std::string& name) {
  std::lock_guard hold(the_app_name().lock);
  the_app_name().name = name;
}

std::string AppName() {
  std::lock_guard hold(the_app_name().lock);
  return the_app_name().name;
}

int MessageBox(const std::string& text, BoxButtons buttons, BoxIcon icon, const std::string& caption, window_id owner) {
  test::Prompt prompt;
  prompt.kind = test::PromptKind::message_box;
  prompt.caption = caption.empty() ? AppName() : caption;
  prompt.text = text;
  prompt.icon = icon;
  prompt.buttons = buttons;
  prompt.owner = owner != 0 ? owner : MainWindowId();
  prompt.thread = std::this_thread::get_id();
  const detail::script scripted = detail::answers().AnswerTo(prompt);
  if (scripted && !*scripted) {  // refused at once, on the asking thread: no loop need serve it
    prompt.answer = detail::unattended_answer(buttons);
    detail::answers().Answered(prompt);
    return prompt.answer;
  }
  return detail::ask_ui_thread(prompt, scripted);
}

}  // namespace ui

namespace ui::detail {

int unattended_answer(BoxButtons buttons) {
  switch (buttons) {
    case BoxButtons::ok:
      return IDOK;
    case BoxButtons::yes_no:
      return IDNO;
    case BoxButtons::ok_cancel:
    case BoxButtons::yes_no_cancel:
      break;
  }
  return IDCANCEL;
}

int show_box(test::Prompt& prompt, const script& scripted, bool restricted) {
  {
    const owner_disabled owner(prompt.owner);
    prompt.answer = show_qt_box(prompt, scripted, owner.window, restricted);
  }
  answers().Answered(prompt);
  return prompt.answer;
}

}  // namespace ui::detail
