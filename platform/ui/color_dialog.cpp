#include "platform/ui/color_dialog.h"

#include <QColorDialog>
#include <QTimer>

#include "platform/ui/application.h"
#include "platform/ui/internal/dialog_loop.h"
#include "platform/ui/internal/installed.h"
#include "platform/ui/internal/prompt_service.h"
#include "platform/ui/internal/ui_state.h"
#include "platform/ui/internal/window_impl.h"
#include "platform/ui/internal/window_widget.h"

namespace ui {
namespace {

QColor from_colorref(std::uint32_t value) {
  return QColor(static_cast<int>(value & 0xFF), static_cast<int>(value >> 8 & 0xFF), static_cast<int>(value >> 16 & 0xFF));
}

std::uint32_t to_colorref(const QColor& colour) {
  return static_cast<std::uint32_t>(colour.red()) | static_cast<std::uint32_t>(colour.green()) << 8 |
         static_cast<std::uint32_t>(colour.blue()) << 16;
}

// The test's answer: a colour, or CancelColour.
std::optional<std::uint32_t> scripted_colour(const test::Prompt& prompt, const detail::scripted_answer& scripted) {
  if (!scripted) return std::nullopt;
  try {
    const int answer = scripted(prompt);
    if (answer == test::CancelColour) return std::nullopt;
    if (answer >= 0 && answer <= 0xFFFFFF) return static_cast<std::uint32_t>(answer);
    detail::report_failure("the scripted answer " + std::to_string(answer) + " is no colour");
  } catch (...) {
    detail::report_failure("the scripted answer to a colour dialog threw");
  }
  return std::nullopt;
}

std::optional<std::uint32_t> run_qt_dialog(test::Prompt& prompt, const detail::script& scripted, Window* owner) {
  QWidget* parent = owner != nullptr ? detail::window_impl::of(*owner).widget : nullptr;
  QColorDialog dialog(from_colorref(prompt.colour), parent);
  dialog.setOption(QColorDialog::DontUseNativeDialog);
  if (scripted)
    QTimer::singleShot(0, &dialog, [&prompt, &scripted, &dialog] {
      prompt.colour = to_colorref(dialog.currentColor());
      const auto chosen = scripted_colour(prompt, *scripted);
      if (!chosen) return dialog.reject();
      dialog.setCurrentColor(from_colorref(*chosen));
      dialog.accept();
    });
  if (!detail::run_dialog(dialog, false) || dialog.result() != QDialog::Accepted) return std::nullopt;
  return to_colorref(dialog.selectedColor());
}

}  // namespace

std::optional<std::uint32_t> ChooseColor(window_id owner, std::uint32_t initial, unsigned flags) {
  test::Prompt prompt;
  prompt.kind = test::PromptKind::colour;
  prompt.owner = owner != 0 ? owner : MainWindowId();
  prompt.colour = (flags & CC_RGBINIT) != 0 ? initial & 0xFFFFFF : 0;
  prompt.thread = std::this_thread::get_id();
  const detail::script scripted = detail::answers().AnswerTo(prompt);
  std::optional<std::uint32_t> chosen;
  {
    const detail::owner_disabled disabled(prompt.owner);
    chosen = run_qt_dialog(prompt, scripted, disabled.window);
  }
  prompt.answer = chosen ? static_cast<int>(*chosen) : test::CancelColour;
  detail::answers().Answered(prompt);
  return chosen;
}

}  // namespace ui
