#pragma once
// The zoom tool's rubber band: an inverting focus rectangle on the view's window, kept in
// scroll space so that it can be taken off again after the view scrolled.
#include "platform/gdi/types.h"

class PanView;

class DragRectangle {
 public:
  explicit DragRectangle(PanView& view) : view_(view) {}

  void Begin(int x, int y);
  void Update(int x, int y);
  void Show(bool visible);
  // Anchor and corner, normalised.
  [[nodiscard]] gdi::rect GetRect() const;

 private:
  void Draw();
  void Erase();

  PanView& view_;
  bool visible_ = false;
  bool drawn_ = false;
  gdi::point anchor_;
  gdi::point corner_;
  gdi::rect drawn_rect_;
};
