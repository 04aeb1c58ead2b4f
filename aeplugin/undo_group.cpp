#include "aeplugin/undo_group.h"

#include "aeplugin/ae_exception.h"
#include "aeplugin/end_steps.h"

UndoGroup::UndoGroup(const std::string& name) {
  check(utility_->StartUndoGroup(name.c_str()), "starting undo group");
  open_ = true;
}

UndoGroup::~UndoGroup() {
  run_quietly([this] { End(); });
}

void UndoGroup::End() {
  if (!open_) return;
  open_ = false;
  check(utility_->EndUndoGroup(), "ending undo group");
}
