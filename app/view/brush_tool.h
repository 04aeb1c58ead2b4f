#pragma once
// The mask editor's round brush: the left button paints set bits, the right button clear bits
// into the session's mask copy, around the pointer's position as the system reports it; an
// outline circle drawn with NOT-XOR follows the mouse. With Alt held the buttons size the brush.
#include "app/view/tool.h"
#include "platform/gdi/types.h"

class MaskEditSession;

class CBrushTool final : public Tool {
 public:
  static constexpr int min_size = 1;
  static constexpr int max_size = 150;

  explicit CBrushTool(MaskEditSession& session) : session_(session) {}

  void Activate() override;
  void Deactivate() override { HideFeedback(); }
  void ShowFeedback() override;
  void HideFeedback() override;
  void OnKeyDown(unsigned vk, unsigned repeat, unsigned flags) override;
  void OnKeyUp(unsigned vk, unsigned repeat, unsigned flags) override;
  void OnLButtonDblClk(unsigned flags, int x, int y) override { OnLButtonDown(flags, x, y); }
  void OnLButtonDown(unsigned flags, int x, int y) override;
  void OnLButtonUp(unsigned flags, int x, int y) override;
  void OnMouseMove(unsigned flags, int x, int y) override;
  void OnMouseEnter(unsigned flags, int x, int y) override;
  void OnMouseLeave() override;
  void OnRButtonDblClk(unsigned flags, int x, int y) override { OnRButtonDown(flags, x, y); }
  void OnRButtonDown(unsigned flags, int x, int y) override;
  void OnRButtonUp(unsigned flags, int x, int y) override { OnLButtonUp(flags, x, y); }
  bool OnSetCursor(ui::Window* window, unsigned hit_test, unsigned message) override;
  void Draw(gdi::device_context& dc, const gdi::rect& rect) override;

  void SetSize(int n);
  // The outline's rectangle around a client point: the size in client pixels either side.
  [[nodiscard]] gdi::rect BrushRect(gdi::point p) const;
  // One disc of `value` bits at the pointer.
  void Paint(bool value);
  void ShowOutline();
  void HideOutline();
  void MoveOutline();

  [[nodiscard]] int size() const { return size_; }
  [[nodiscard]] bool painting() const { return painting_; }
  [[nodiscard]] bool outline_drawn() const { return drawn_; }
  [[nodiscard]] const gdi::rect& outline() const { return outline_; }

 private:
  [[nodiscard]] gdi::point Cursor() const;
  void StartStroke(bool value);
  // Grows or shrinks by the step that the key's repeats have reached.
  void StepSize(int direction);
  void DrawOutline(gdi::device_context& dc) const;
  void DrawOutlineOnWindow() const;

  MaskEditSession& session_;
  bool sizeMode_ = false;
  int size_ = 20;
  bool painting_ = false;
  bool value_ = false;
  gdi::rect outline_;
  int penWidth_ = 1;
  bool drawn_ = false;
  bool enabled_ = true;
  bool suppressed_ = false;
  int repeatCount_ = 0;
};
