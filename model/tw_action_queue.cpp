#include "model/tw_action_queue.h"

#include <cstddef>

#include "model/document_shell.h"

namespace {

std::vector<std::string> OrEmpty(std::vector<std::string> items) {
  if (items.empty()) items.emplace_back("(Empty)");
  return items;
}

}  // namespace

void TWActionQueue::UpdateWatchMenus() {
  shell_->UpdateUndoWatch(UndoWatchItems(*this));
  shell_->UpdateRedoWatch(RedoWatchItems(*this));
}

void TWActionQueue::Changed() {
  shell_->UpdateTitle();
  UpdateWatchMenus();
}

std::vector<std::string> UndoWatchItems(const ActionQueue& queue) {
  std::vector<std::string> items;
  for (auto i = static_cast<std::size_t>(queue.Position()); i < queue.Size(); ++i) {
    items.push_back(queue.At(i).Name());
  }
  return OrEmpty(std::move(items));
}

std::vector<std::string> RedoWatchItems(const ActionQueue& queue) {
  std::vector<std::string> items;
  for (auto i = static_cast<std::size_t>(queue.Position()); i > 0; --i) {
    items.push_back(queue.At(i - 1).Name());
  }
  return OrEmpty(std::move(items));
}
