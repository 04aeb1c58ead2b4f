#pragma once
// The zoom tool: zooms about a clicked point or into a dragged rectangle, and carries the zoom
// operations of the view's commands and zoom controls.
#include "app/view/drag_rectangle.h"
#include "app/view/tool.h"

class ZoomView;

class ZoomTool final : public Tool {
 public:
  explicit ZoomTool(ZoomView& view);

  void ZoomInAt(int x, int y);
  void ZoomOutAt(int x, int y);
  // About the client centre.
  void ZoomCentred(double zoom);
  void FitOnScreen();

  void HideFeedback() override { state_ = State::idle; }
  void OnKeyDown(unsigned vk, unsigned repeat, unsigned flags) override;
  void OnKeyUp(unsigned vk, unsigned repeat, unsigned flags) override;
  void OnLButtonDown(unsigned flags, int x, int y) override;
  void OnLButtonUp(unsigned flags, int x, int y) override;
  void OnMouseMove(unsigned flags, int x, int y) override;
  void OnRButtonDown(unsigned flags, int x, int y) override;
  void OnRButtonUp(unsigned flags, int x, int y) override;
  bool OnSetCursor(ui::Window* window, unsigned hit_test, unsigned message) override;

  // Bounds the refits when scroll bars keep coming and going between two zooms.
  static constexpr int max_fits = 3;

 private:
  enum class State { idle, zooming_in, zooming_out };
  void ZoomAt(int x, int y, double factor);
  void ZoomInto(const gdi::rect& r);

  State state_ = State::idle;
  DragRectangle drag_;
  ZoomView& view_;
};
