#pragma once
// Dialog 202: the modeless progress of an apply run, "i / n" over a bar, with a Cancel button.
// While it is shown the host's main window is disabled. Cancel and the close box hide it; the
// run sees that at its next visibility test.
#include <cstdint>

#include "aeplugin/suite_holder.h"

class ApplyProgressDialog {
 public:
  // Creates, centres and shows the dialog at 0 / count, owned by the window (none when null),
  // which is disabled meanwhile.
  ApplyProgressDialog(aehost::WindowH owner, std::int32_t count);
  // Runs what Close did not, dropping failures.
  ~ApplyProgressDialog();
  ApplyProgressDialog(const ApplyProgressDialog&) = delete;
  ApplyProgressDialog& operator=(const ApplyProgressDialog&) = delete;

  void SetProgress(std::int32_t done);
  bool IsVisible() const;
  // Enables the owner again and destroys the dialog; both steps run, the first failure is raised.
  void Close();

 private:
  static void OnCommand(void* self, aehost::DialogH dialog, std::int32_t control, std::int32_t notification);
  void Create();
  void ShowAt(std::int32_t done);

  Suite<aehost::WindowSuite1> windows_;
  aehost::WindowH owner_;
  std::int32_t count_;
  aehost::DialogH dialog_ = nullptr;
  bool owner_disabled_ = false;
  bool cancelled_ = false;
};
