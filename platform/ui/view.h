#pragma once
// A view: the child window a frame shows its document in. Commands reach it before the
// frame's own handlers, and its tool before itself.
#include "platform/ui/command.h"
#include "platform/ui/export.h"
#include "platform/ui/window.h"

namespace ui {

class TWUI_API View : public ChildWindow, public CommandTarget {
 public:
  View() : CommandTarget(TargetKind::view) {}

  // The tool that is offered every command first; null when none.
  virtual CommandTarget* GetCommandTool() { return nullptr; }
  bool OnCmdMsg(CommandRequest& request) override;
  // The frame made this view active (or another one, when `activate` is false).
  virtual void OnActivateView(bool /*activate*/) {}
  // A view that goes stops being its frame's active view.
  LRESULT WindowProc(unsigned message, WPARAM wParam, LPARAM lParam) override;
};

}  // namespace ui
