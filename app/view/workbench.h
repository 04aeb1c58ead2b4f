#pragma once
// The view base that holds the current and the temporary tool and routes every input event,
// command and cursor question to the tool receiving events: the temporary one while it is held,
// else the current one.
#include "app/view/tool.h"
#include "platform/ui/view.h"

class Workbench : public ui::View {
 public:
  ~Workbench() override;

  void SetTool(Tool* tool);
  void SetTemporaryTool(Tool* tool);
  [[nodiscard]] Tool* GetTool() const { return tool_; }
  [[nodiscard]] Tool* GetTemporaryTool() const { return temporary_; }
  [[nodiscard]] Tool* ReceivingTool() const { return temporary_ != nullptr ? temporary_ : tool_; }
  // Between the first move into the window and the mouse's leaving it.
  [[nodiscard]] bool mouse_inside() const { return mouse_inside_; }
  // Lets the receiving tool set its cursor at once while the mouse is over the window.
  void RefreshCursor();

  ui::CommandTarget* GetCommandTool() override { return ReceivingTool(); }
  void OnActivateView(bool activate) override;

 protected:
  void OnKeyDown(unsigned vk, unsigned repeat, unsigned flags) override;
  void OnKeyUp(unsigned vk, unsigned repeat, unsigned flags) override;
  void OnSysKeyDown(unsigned vk, unsigned repeat, unsigned flags) override { OnKeyDown(vk, repeat, flags); }
  void OnSysKeyUp(unsigned vk, unsigned repeat, unsigned flags) override { OnKeyUp(vk, repeat, flags); }
  void OnLButtonDown(unsigned flags, gdi::point p) override;
  void OnLButtonUp(unsigned flags, gdi::point p) override;
  void OnLButtonDblClk(unsigned flags, gdi::point p) override;
  void OnRButtonDown(unsigned flags, gdi::point p) override;
  void OnRButtonUp(unsigned flags, gdi::point p) override;
  void OnRButtonDblClk(unsigned flags, gdi::point p) override;
  void OnMouseMove(unsigned flags, gdi::point p) override;
  void OnMouseLeave() override;
  bool OnSetCursor(ui::Window* window, unsigned hit_test, unsigned message) override;
  void OnSetFocus(ui::window_id old) override;
  void OnKillFocus(ui::window_id next) override;

 private:
  Tool* tool_ = nullptr;
  Tool* temporary_ = nullptr;
  bool mouse_inside_ = false;
};
