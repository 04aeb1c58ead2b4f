// Another process's windows for the X11 desktop test: one titled "Adobe After Effects" and one
// over it, shown until the process is ended. Prints "ready" once the server has both.
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <unistd.h>

namespace {

void name(xcb_connection_t* c, xcb_window_t window, const char* title) {
  const char* atom_name = "_NET_WM_NAME";
  xcb_intern_atom_reply_t* net_name = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::strlen(atom_name), atom_name), nullptr);
  const char* utf8_name = "UTF8_STRING";
  xcb_intern_atom_reply_t* utf8 = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::strlen(utf8_name), utf8_name), nullptr);
  const auto length = static_cast<std::uint32_t>(std::strlen(title));
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, length, title);
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, net_name->atom, utf8->atom, 8, length, title);
  std::free(net_name);
  std::free(utf8);
}

xcb_window_t show(xcb_connection_t* c, xcb_screen_t* screen, const char* title) {
  const xcb_window_t window = xcb_generate_id(c);
  xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, 10, 10, 200, 150, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                    screen->root_visual, 0, nullptr);
  name(c, window, title);
  xcb_map_window(c, window);
  return window;
}

}  // namespace

int main() {
  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(c) != 0) return 1;
  xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
  show(c, screen, "Adobe After Effects");
  show(c, screen, "Over It");
  std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));  // both are there
  std::puts("ready");
  std::fflush(stdout);
  for (;;) pause();
}
