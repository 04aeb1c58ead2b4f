#pragma once
// Inside the layer: the loops running on the UI thread, nested, and how a quit ends them.

namespace ui::detail {

// While it lives, a loop runs on the UI thread inside those running. A quit ends an
// Application::Run loop (`run`) and every loop inside it.
class loop_scope {
 public:
  explicit loop_scope(bool run = false);
  ~loop_scope();
  loop_scope(const loop_scope&) = delete;
  loop_scope& operator=(const loop_scope&) = delete;

 private:
  bool run_;
};

[[nodiscard]] bool inside_loop();
// Whether the running loops are to end.
[[nodiscard]] bool quitting();
// The code of the quit that ended a Run loop; the quit is done with.
int take_quit_code();

}  // namespace ui::detail
