#pragma once
// A native child window that is also a control of the tree (an edit, a scroll bar, a plain
// child window). The native window is made when the host window is created and destroyed with
// it, placed at the control's rectangle once per placement cycle, shown and hidden with the
// tree's visibility and given the control's font. Its input is its own; capture and focus of
// the tree stay with the root. Scroll notifications that the host forwards arrive as scroll
// events.
#include <utility>

#include "platform/ui/window.h"
#include "widgets/container.h"

namespace MyFC {

// T is ui::EditControl, ui::ScrollBarControl or ui::ChildWindow.
template <class T>
class Window : public T, public Container {
 public:
  Window() = default;
  // The native class's constructor argument (a scroll bar's style).
  template <class Arg>
  explicit Window(Arg&& arg) : T(std::forward<Arg>(arg)) {}
  ~Window() override;

  // Both bases have these; the control's are meant.
  using Control::GetParent;
  using Control::Invalidate;
  using Control::InvalidateRect;
  using Control::SetCapture;

  [[nodiscard]] bool IsVisible() const override { return shown_; }
  void Show(bool shown);
  [[nodiscard]] bool AcceptsFocus() const override { return true; }
  // The tree's focus moves the input focus on to the native window.
  void OnFocus() override;
  bool HandleEvent(Event& event) override;

 protected:
  void OnHScroll(unsigned code, int position, ui::Window* bar) override;
  void OnVScroll(unsigned code, int position, ui::Window* bar) override;
  // Creates the native window as a child of the host, with an empty rectangle.
  virtual bool CreateNativeWindow(ui::Window& host);

 private:
  void Place();
  void ApplyFont();
  bool placed_ = false;
  bool shown_ = true;
};

}  // namespace MyFC
