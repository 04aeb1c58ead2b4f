#pragma once
// Windows: a top-level frame or a child inside another window, each with a 32-bit client
// surface that painting draws into and that the screen shows. Messages reach WindowProc, which
// dispatches them to the virtual handlers below, as MFC's message maps do.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/gdi/device_context.h"
#include "platform/gdi/region.h"
#include "platform/ui/cursor.h"
#include "platform/ui/export.h"
#include "platform/ui/message.h"

namespace ui {

namespace detail {
struct window_impl;
}

struct WindowClass {
  unsigned style = 0;  // CS_DBLCLKS, CS_HREDRAW, CS_VREDRAW
  Cursor cursor = Cursor::arrow;
};

class TWUI_API Window {
 public:
  Window();
  virtual ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Creates the window: top-level when parent is null, else a child at `client` in the parent's
  // client area (a top-level window's `client` is its client area on the screen). Sends
  // WM_CREATE, then WM_SIZE. False when OnCreate answers -1.
  bool Create(Window* parent, const gdi::rect& client, const WindowClass& window_class = {},
              const std::string& title = {});
  // WM_DESTROY to this window, then its children's destruction, then WM_NCDESTROY here.
  void DestroyWindow();

  [[nodiscard]] window_id id() const { return id_; }
  [[nodiscard]] bool exists() const { return impl_ != nullptr; }
  [[nodiscard]] Window* GetParent() const;
  [[nodiscard]] const std::vector<Window*>& children() const;
  [[nodiscard]] gdi::rect GetClientRect() const;
  // The window's rectangle in its parent's client area (on the screen for a top-level one).
  [[nodiscard]] gdi::rect GetWindowRect() const;
  void MoveWindow(const gdi::rect& where, bool repaint = true);
  void ShowWindow(bool show);
  [[nodiscard]] bool IsWindowVisible() const;
  void EnableWindow(bool enable);
  [[nodiscard]] bool IsWindowEnabled() const;
  void SetWindowText(const std::string& text);
  [[nodiscard]] std::string GetWindowText() const;

  // Painting: the invalid region collects until WM_PAINT, which comes when no other message
  // waits; UpdateWindow paints at once. Nothing is ever erased.
  void Invalidate();
  void InvalidateRect(const gdi::rect& area);
  void ValidateRect(const gdi::rect& area);
  [[nodiscard]] bool GetUpdateRect(gdi::rect* box) const;
  [[nodiscard]] gdi::region update_region() const;
  void UpdateWindow();
  // Moves the client pixels by (dx, dy) and invalidates the strip uncovered.
  void ScrollWindow(int dx, int dy);
  [[nodiscard]] gdi::surface& client_surface();

  LRESULT SendMessage(unsigned message, WPARAM wParam = 0, LPARAM lParam = 0);
  bool PostMessage(unsigned message, WPARAM wParam = 0, LPARAM lParam = 0);

  // Timers by id; setting an id again gives it the new period from now.
  void SetTimer(unsigned id, unsigned period_ms);
  void KillTimer(unsigned id);

  void SetCapture();
  void SetFocus();
  // Asks for one WM_MOUSELEAVE when the pointer next leaves the window.
  void TrackMouseLeave();
  [[nodiscard]] const WindowClass& window_class() const;

  // Dispatches a message to the handlers; a handler that does not handle passes to
  // DefWindowProc.
  virtual LRESULT WindowProc(unsigned message, WPARAM wParam, LPARAM lParam);
  LRESULT DefWindowProc(unsigned message, WPARAM wParam, LPARAM lParam);
  // Offered every message for this window or its children before it is dispatched; true
  // takes it (the application's default asks the target window, then its ancestors).
  virtual bool PreTranslateMessage(Message&) { return false; }

 protected:
  virtual int OnCreate() { return 0; }
  virtual void OnDestroy() {}
  // The default paints nothing and validates the update region.
  virtual void OnPaint();
  virtual void OnSize(unsigned /*type*/, int /*cx*/, int /*cy*/) {}
  // The default destroys the window.
  virtual void OnClose() { DestroyWindow(); }
  virtual void OnTimer(unsigned /*id*/) {}
  virtual void OnMouseMove(unsigned /*flags*/, gdi::point /*p*/) {}
  virtual void OnLButtonDown(unsigned /*flags*/, gdi::point /*p*/) {}
  virtual void OnLButtonUp(unsigned /*flags*/, gdi::point /*p*/) {}
  virtual void OnLButtonDblClk(unsigned /*flags*/, gdi::point /*p*/) {}
  virtual void OnRButtonDown(unsigned /*flags*/, gdi::point /*p*/) {}
  virtual void OnRButtonUp(unsigned /*flags*/, gdi::point /*p*/) {}
  virtual void OnRButtonDblClk(unsigned /*flags*/, gdi::point /*p*/) {}
  virtual void OnMouseLeave() {}
  virtual bool OnMouseWheel(unsigned /*flags*/, int /*delta*/, gdi::point /*p*/) { return false; }
  virtual void OnKeyDown(unsigned /*vk*/, unsigned /*repeat*/, unsigned /*flags*/) {}
  virtual void OnKeyUp(unsigned /*vk*/, unsigned /*repeat*/, unsigned /*flags*/) {}
  virtual void OnSysKeyDown(unsigned /*vk*/, unsigned /*repeat*/, unsigned /*flags*/) {}
  virtual void OnSysKeyUp(unsigned /*vk*/, unsigned /*repeat*/, unsigned /*flags*/) {}
  virtual void OnChar(unsigned /*code*/, unsigned /*repeat*/, unsigned /*flags*/) {}
  // The default asks the parent first, then sets the class cursor (of the window asking).
  virtual bool OnSetCursor(Window* /*window*/, unsigned hit_test, unsigned message);
  virtual void OnSetFocus(window_id /*old*/) {}
  virtual void OnKillFocus(window_id /*next*/) {}
  virtual void OnCaptureChanged(window_id /*next*/) {}
  // WM_HSCROLL and WM_VSCROLL: the code, the whole position the message carries and the
  // scroll-bar control that sent it (null for the window's own bar).
  virtual void OnHScroll(unsigned /*code*/, int /*position*/, Window* /*scroll_bar*/) {}
  virtual void OnVScroll(unsigned /*code*/, int /*position*/, Window* /*scroll_bar*/) {}
  // The default: ID_APP_EXIT closes the main window; nothing else is handled.
  virtual bool OnCommand(unsigned id);
  // WM_APP and above; answers the message's result.
  virtual LRESULT OnAppMessage(unsigned message, WPARAM wParam, LPARAM lParam);
  // The last message a window gets; it deletes nothing.
  virtual void PostNcDestroy() {}

 private:
  friend struct detail::window_impl;
  window_id id_ = 0;
  std::unique_ptr<detail::window_impl> impl_;
};

// A window inside another.
class TWUI_API ChildWindow : public Window {};

// A nested loop in which only `modal` and the windows inside it take input, without idle
// processing, until EndModalLoop (answers its result) or the end of the window (answers -1).
TWUI_API int RunModalLoop(Window& modal);
TWUI_API void EndModalLoop(Window& modal, int result);

// The window with that id, when it exists (UI thread).
TWUI_API Window* FromId(window_id id);
// The program's top-level windows, shown or not, the topmost first.
TWUI_API std::vector<window_id> EnumWindows();

// A context on a window's client surface for WM_PAINT: clipped to the update region, which it
// validates; what it drew is shown when it ends.
class TWUI_API PaintDC : public gdi::device_context {
 public:
  explicit PaintDC(Window& window);
  ~PaintDC();
  PaintDC(const PaintDC&) = delete;
  PaintDC& operator=(const PaintDC&) = delete;
  [[nodiscard]] const gdi::rect& paint_rect() const { return box_; }

 private:
  Window& window_;
  gdi::rect box_;
};

// A context on the whole client surface at any time; shown when it ends.
class TWUI_API ClientDC : public gdi::device_context {
 public:
  explicit ClientDC(Window& window);
  ~ClientDC();
  ClientDC(const ClientDC&) = delete;
  ClientDC& operator=(const ClientDC&) = delete;

 private:
  Window& window_;
};

}  // namespace ui
