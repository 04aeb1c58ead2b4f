#pragma once
// The press behaviour of the framework's buttons: pressed down while the mouse button is held
// on them, clicked when it is released there; a disabled one takes no press.
#include "widgets/widget.h"

namespace MyFC {

class Pressable : public Widget {
 public:
  [[nodiscard]] virtual bool IsEnabled() const { return enabled_; }
  void SetEnabled(bool on);
  // Held down by the mouse with the pointer on it.
  [[nodiscard]] bool IsHeldDown() const { return held_down_; }

  void OnLeftDown(unsigned flags, gdi::point p) override;
  void OnMouseMove(unsigned flags, gdi::point p) override;
  void OnLeftUp(unsigned flags, gdi::point p) override;
  void OnCaptureLost() override;

 protected:
  virtual void OnClicked() = 0;

 private:
  void SetHeldDown(bool on);
  bool enabled_ = true;
  bool held_down_ = false;
};

}  // namespace MyFC
