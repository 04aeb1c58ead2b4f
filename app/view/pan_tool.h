#pragma once
// The hand: dragging moves the image with the mouse; the arrow and page keys scroll.
#include "app/view/tool.h"
#include "platform/gdi/types.h"

class PanView;

class PanTool final : public Tool {
 public:
  explicit PanTool(PanView& view) : view_(view) {}

  void HideFeedback() override { dragging_ = false; }
  void OnKeyDown(unsigned vk, unsigned repeat, unsigned flags) override;
  void OnLButtonDown(unsigned flags, int x, int y) override;
  void OnLButtonUp(unsigned flags, int x, int y) override;
  void OnMouseMove(unsigned flags, int x, int y) override;
  bool OnSetCursor(ui::Window* window, unsigned hit_test, unsigned message) override;

  [[nodiscard]] bool dragging() const { return dragging_; }

 private:
  PanView& view_;
  bool dragging_ = false;
  gdi::point start_;
  gdi::point start_scroll_;
};
