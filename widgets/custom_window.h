#pragma once
// The double-buffered root of a control tree: a native window (a frame or a child) that is also
// the tree's top container. It paints the tree into its back buffer and shows the result, keeps
// the tree's capture and focus, routes mouse input to the capture owner or the control under
// the pointer and keys to the focus owner, shows the controls' tool-tips, and at idle time
// sends the update event to every control. Input no control handles goes to the window's
// default processing.
#include <memory>
#include <optional>
#include <string>

#include "platform/gdi/device_context.h"
#include "platform/ui/tool_tip.h"
#include "platform/ui/window.h"
#include "widgets/container.h"

namespace MyFC {

// Base is ui::FrameWindow or ui::ChildWindow.
template <class Base>
class CustomWindow : public Base, public Container, public ui::ToolTipOwner {
 public:
  CustomWindow() = default;
  ~CustomWindow() override;

  // Both bases have these; the window's own are meant on the root.
  using Base::GetParent;
  using Base::Invalidate;
  using Base::InvalidateRect;
  using Base::SetCapture;
  // The window's paint message and the tree's own painting share a name; both stay in reach.
  using Container::OnPaint;

  [[nodiscard]] gdi::rect GetBounds() const override;
  [[nodiscard]] const gdi::font* GetFont() const override { return font_ ? &*font_ : nullptr; }
  void SetFont(const gdi::font& font);
  [[nodiscard]] ui::Window* GetHostWindow() const override;
  // A frame updates its tree's command buttons through its own route.
  [[nodiscard]] ui::CommandTarget* GetCommandTarget() const override;

  // The back buffer, as big as the client area; the tree paints into it, and so may a view
  // that shares it.
  [[nodiscard]] gdi::device_context& GetMemoryDC() { return memory_dc_; }

  void SetCaptureControl(Control* control) override;
  [[nodiscard]] Control* GetCaptureControl() const override { return capture_; }
  void SetFocusControl(Control* control) override;
  [[nodiscard]] Control* GetFocusControl() const override { return focus_; }

  bool OnToolTipText(gdi::point point, std::string& text, gdi::rect& area) override;
  [[nodiscard]] ui::ToolTip* GetToolTip() const { return tool_tip_.get(); }

  ui::LRESULT WindowProc(unsigned message, ui::WPARAM wParam, ui::LPARAM lParam) override;

 protected:
  int OnCreate() override;
  void OnDestroy() override;
  void OnPaint() override;
  void OnSize(unsigned type, int cx, int cy) override;
  void OnCaptureChanged(ui::window_id next) override;
  void OnHScroll(unsigned code, int position, ui::Window* bar) override;
  void OnVScroll(unsigned code, int position, ui::Window* bar) override;
  void Forget(Control* control) override;

 private:
  // Input is taken in WindowProc: the window's handlers and the controls' share names.
  void RouteMouse(unsigned message, ui::WPARAM wParam, ui::LPARAM lParam);
  bool RouteKey(unsigned message, ui::WPARAM wParam, ui::LPARAM lParam);
  bool RouteSetCursor(ui::WPARAM wParam, ui::LPARAM lParam);

  gdi::surface back_buffer_{0, 0};
  gdi::device_context memory_dc_{back_buffer_};
  std::unique_ptr<ui::ToolTip> tool_tip_;
  std::optional<gdi::font> font_;
  Control* capture_ = nullptr;
  Control* focus_ = nullptr;
};

}  // namespace MyFC
