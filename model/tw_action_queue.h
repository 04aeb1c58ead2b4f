#pragma once
// The document's undo queue: after every change it updates the main window's title and the
// Edit menu's watch lists.
#include <string>
#include <vector>

#include "model/action_queue.h"

class DocumentShell;

class TWActionQueue : public ActionQueue {
 public:
  // The queue tells nothing to the shell when it is destroyed.
  explicit TWActionQueue(DocumentShell& shell) : shell_(&shell) {}

  // Hands the shell the names of the steps that repeated Undo and Redo would take.
  void UpdateWatchMenus();

 protected:
  void Changed() override;

 private:
  DocumentShell* shell_;
};

// The names of the done steps, the next to be undone first, or "(Empty)".
std::vector<std::string> UndoWatchItems(const ActionQueue& queue);
// The names of the undone steps, the next to be redone first, or "(Empty)".
std::vector<std::string> RedoWatchItems(const ActionQueue& queue);
