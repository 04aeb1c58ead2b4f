#pragma once
// Inside the layer: the X server's top-level windows, through a connection of our own.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ui::detail {

struct x11_window {
  std::uint32_t id = 0;
  std::string title;
};

// The viewable top-level windows, the topmost first; empty when no X server answers.
std::vector<x11_window> x11_top_levels();
// Raises and focuses the window (through the window manager when there is one); 0, or errno.
int x11_activate(std::uint32_t window);

}  // namespace ui::detail
