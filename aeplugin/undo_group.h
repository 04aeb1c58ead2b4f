#pragma once
// A named entry of the host's undo history: every host edit made while the group is open
// belongs to it (or to a group opened inside it).
#include <string>

#include "aeplugin/suite_holder.h"

class UndoGroup {
 public:
  explicit UndoGroup(const std::string& name);
  // Ends a group that End did not, dropping a failure (see end_steps.h).
  ~UndoGroup();
  UndoGroup(const UndoGroup&) = delete;
  UndoGroup& operator=(const UndoGroup&) = delete;

  // Closes the group; a host failure raises AE_Exception. Only the first call ends it.
  void End();

 private:
  Suite<aehost::UtilitySuite3> utility_;
  bool open_ = false;
};
