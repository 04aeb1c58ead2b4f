#pragma once
// The dialog that asks for the project file whose transformations command 5 applies. One
// instance lives as long as the library, so the path chosen last is offered again.
#include <exception>
#include <string>

#include "platform/aehost/host_types.h"

class TransformationsSourceDialog {
 public:
  // Shows the dialog modally over the host's main window; true when it ended with Apply.
  // A host failure inside the dialog closes it and is raised here.
  bool DoModal();
  const std::string& path() const { return path_; }

 private:
  static void Init(void* self, aehost::DialogH dialog);
  static void Command(void* self, aehost::DialogH dialog, std::int32_t control, std::int32_t notification);

  void OnInitDialog(aehost::DialogH dialog);
  void OnCommand(aehost::DialogH dialog, std::int32_t control, std::int32_t notification);
  void OnBrowse(aehost::DialogH dialog);
  void OnPathChanged(aehost::DialogH dialog);
  void OnApply(aehost::DialogH dialog);
  // Runs a handler; a failure ends the dialog and is kept for DoModal.
  template <class Handler>
  void Guarded(aehost::DialogH dialog, Handler&& handler);

  std::string path_;
  std::exception_ptr failure_;
};

TransformationsSourceDialog& GetTransformationsSourceDialog();
