#include "aeplugin/source_dialog.h"

#include <array>
#include <utility>

#include "aeplugin/ae_exception.h"
#include "aeplugin/plugin_state.h"
#include "aeplugin/suite_holder.h"
#include "core/path.h"

namespace {

constexpr std::int32_t kApply = 1001;
constexpr std::int32_t kBrowse = 1002;
constexpr std::int32_t kPathEdit = 1005;

using namespace aehost;

const std::array<ControlTemplate, 4> kControls{{
    {-1, "STATIC", "Transformations Source:", 4, 4, 127, 8, kStyleVisible | kStyleGroup},
    {kPathEdit, "EDIT", "", 4, 14, 127, 12, kStyleVisible | kStyleBorder | kStyleTabStop | kStyleEditAutoHScroll},
    {kBrowse, "BUTTON", "Browse...", 136, 14, 38, 13, kStyleVisible | kStyleTabStop},
    {kApply, "BUTTON", "Apply", 136, 30, 38, 13, kStyleVisible | kStyleTabStop},
}};

const DialogTemplate kDialog{1000,
                             "Tarnwick",
                             178,
                             47,
                             "MS Sans Serif",
                             8,
                             kStylePopup | kStyleCaption | kStyleSysMenu | kStyleModalFrame | kStyleContextHelp |
                                 kStyleSetFont,
                             kExStyleToolWindow,
                             static_cast<std::int32_t>(kControls.size()),
                             kControls.data()};

const FontSpec kFont{"ADMUI3Sm", 9, 400, 0};

constexpr char kFilter[] = "Project Files (*.twp)|*.twp|All Files (*.*)|*.*||";

}  // namespace

bool TransformationsSourceDialog::DoModal() {
  const Suite<WindowSuite1> windows;
  const DialogHandler handler{this, Init, Command};
  failure_ = nullptr;
  std::int32_t result = 0;
  check(windows->RunModalDialog(plugin_state().main_window, &kDialog, &handler, &result), "showing dialog");
  if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
  return result == kIdOk;
}

void TransformationsSourceDialog::Init(void* self, DialogH dialog) {
  auto& me = *static_cast<TransformationsSourceDialog*>(self);
  me.Guarded(dialog, [&] { me.OnInitDialog(dialog); });
}

void TransformationsSourceDialog::Command(void* self, DialogH dialog, std::int32_t control, std::int32_t notification) {
  auto& me = *static_cast<TransformationsSourceDialog*>(self);
  me.Guarded(dialog, [&] { me.OnCommand(dialog, control, notification); });
}

template <class Handler>
void TransformationsSourceDialog::Guarded(DialogH dialog, Handler&& handler) {
  try {
    handler();
  } catch (...) {
    if (!failure_) failure_ = std::current_exception();
    try {
      const Suite<WindowSuite1> windows;
      windows->EndDialog(dialog, kIdCancel);
    } catch (...) {
      // The host has no window suite left: it cannot have shown the dialog either.
    }
  }
}

void TransformationsSourceDialog::OnInitDialog(DialogH dialog) {
  const Suite<WindowSuite1> windows;
  check(windows->SetControlText(dialog, kPathEdit, path_.c_str()), "setting control text");
  check(windows->SetDialogFont(dialog, &kFont), "setting dialog font");
  OnPathChanged(dialog);
}

void TransformationsSourceDialog::OnCommand(DialogH dialog, std::int32_t control, std::int32_t notification) {
  if (control == kBrowse && notification == kButtonClicked) OnBrowse(dialog);
  if (control == kApply && notification == kButtonClicked) OnApply(dialog);
  if (control == kPathEdit && notification == kEditChanged) OnPathChanged(dialog);
}

void TransformationsSourceDialog::OnPathChanged(DialogH dialog) {
  const Suite<WindowSuite1> windows;
  check(windows->GetControlText(dialog, kPathEdit, text_into(path_)), "getting control text");
  check(windows->EnableControl(dialog, kApply, is_regular_file(path_)), "enabling control");
}

void TransformationsSourceDialog::OnBrowse(DialogH dialog) {
  const Suite<WindowSuite1> windows;
  std::string chosen;
  bool confirmed = false;
  check(windows->OpenFileDialog(dialog, kFilter, kFileMustExist | kHideReadOnly, text_into(chosen), &confirmed),
        "showing file dialog");
  if (!confirmed) return;
  path_ = chosen;
  check(windows->SetControlText(dialog, kPathEdit, path_.c_str()), "setting control text");
  OnPathChanged(dialog);
}

void TransformationsSourceDialog::OnApply(DialogH dialog) {
  const Suite<WindowSuite1> windows;
  check(windows->EndDialog(dialog, kIdOk), "ending dialog");
}

TransformationsSourceDialog& GetTransformationsSourceDialog() {
  static TransformationsSourceDialog dialog;
  return dialog;
}
