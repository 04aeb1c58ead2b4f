#include "aeplugin/apply_progress_dialog.h"

#include <array>
#include <string>
#include <utility>

#include "aeplugin/ae_exception.h"
#include "aeplugin/end_steps.h"

namespace {

using namespace aehost;

constexpr std::int32_t kProgressBar = 1004;
constexpr std::int32_t kProgressText = 1005;
constexpr std::uint32_t kStyleCentre = 0x1;

const std::array<ControlTemplate, 3> kControls{{
    {kProgressText, "STATIC", "", 7, 7, 172, 10, kStyleVisible | kStyleCentre},
    {kProgressBar, "msctls_progress32", "", 7, 18, 172, 14, kStyleVisible | kStyleBorder},
    {kIdCancel, "BUTTON", "Cancel", 67, 37, 50, 14, kStyleVisible | kStyleTabStop},
}};

const DialogTemplate kDialog{202,
                             "Application of transforms to layer...",
                             186,
                             58,
                             "MS Sans Serif",
                             8,
                             kStylePopup | kStyleCaption | kStyleSysMenu | kStyleModalFrame | kStyleSetFont,
                             0,
                             static_cast<std::int32_t>(kControls.size()),
                             kControls.data()};

}  // namespace

ApplyProgressDialog::ApplyProgressDialog(WindowH owner, std::int32_t count) : owner_(owner), count_(count) {
  try {
    Create();
    ShowAt(0);
  } catch (...) {
    run_quietly([this] { Close(); });
    throw;
  }
}

ApplyProgressDialog::~ApplyProgressDialog() {
  run_quietly([this] { Close(); });
}

void ApplyProgressDialog::Create() {
  const DialogHandler handler{this, nullptr, OnCommand};
  check(windows_->CreateModelessDialog(owner_, &kDialog, &handler, &dialog_), "creating progress dialog");
  check(windows_->CenterDialog(dialog_), "centring dialog");
  if (owner_ == nullptr) return;
  check(windows_->EnableWindow(owner_, false), "disabling main window");
  owner_disabled_ = true;
}

void ApplyProgressDialog::ShowAt(std::int32_t done) {
  check(windows_->SetProgressRange(dialog_, kProgressBar, 0, count_), "setting progress range");
  SetProgress(done);
  check(windows_->ShowDialog(dialog_, true), "showing dialog");
}

void ApplyProgressDialog::SetProgress(std::int32_t done) {
  const std::string text = std::to_string(done) + " / " + std::to_string(count_);
  check(windows_->SetControlText(dialog_, kProgressText, text.c_str()), "setting control text");
  check(windows_->SetProgressPos(dialog_, kProgressBar, done), "setting progress position");
}

// A Cancel that cannot hide the dialog still stops the run.
void ApplyProgressDialog::OnCommand(void* self, DialogH dialog, std::int32_t control, std::int32_t notification) {
  auto& me = *static_cast<ApplyProgressDialog*>(self);
  if (control != kIdCancel || notification != kButtonClicked) return;
  me.cancelled_ = true;
  run_quietly([&] { check(me.windows_->ShowDialog(dialog, false), "hiding dialog"); });
}

bool ApplyProgressDialog::IsVisible() const {
  bool visible = false;
  check(windows_->IsDialogVisible(dialog_, &visible), "getting dialog visibility");
  return visible && !cancelled_;
}

void ApplyProgressDialog::Close() {
  EndSteps steps;
  if (std::exchange(owner_disabled_, false))
    steps.Run([this] { check(windows_->EnableWindow(owner_, true), "enabling main window"); });
  if (dialog_ != nullptr)
    steps.Run([this] { check(windows_->DestroyDialog(std::exchange(dialog_, nullptr)), "destroying dialog"); });
  steps.Finish();
}
