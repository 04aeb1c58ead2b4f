#include "platform/ui/internal/x11_desktop.h"

#include <xcb/xcb.h>

#include <cerrno>
#include <cstdlib>
#include <memory>

namespace ui::detail {
namespace {

template <typename T>
using reply = std::unique_ptr<T, decltype(&std::free)>;

template <typename T>
reply<T> take(T* r) {
  return reply<T>(r, &std::free);
}

struct connection {
  connection() : c(xcb_connect(nullptr, nullptr)) {
    if (xcb_connection_has_error(c) == 0) root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  }
  ~connection() { xcb_disconnect(c); }
  connection(const connection&) = delete;
  connection& operator=(const connection&) = delete;
  [[nodiscard]] bool ok() const { return root != 0; }

  xcb_atom_t atom(const char* name) const {
    const auto r = take(xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, static_cast<std::uint16_t>(std::string(name).size()), name), nullptr));
    return r ? r->atom : xcb_atom_t{XCB_ATOM_NONE};
  }

  // The property's bytes; empty when it is missing.
  std::string property(xcb_window_t window, xcb_atom_t name, xcb_atom_t type) const {
    if (name == XCB_ATOM_NONE) return {};
    const auto r = take(xcb_get_property_reply(c, xcb_get_property(c, 0, window, name, type, 0, 1u << 16), nullptr));
    if (!r || r->type == XCB_ATOM_NONE) return {};
    const auto* bytes = static_cast<const char*>(xcb_get_property_value(r.get()));
    return std::string(bytes, bytes + xcb_get_property_value_length(r.get()));
  }

  std::vector<xcb_window_t> windows(xcb_window_t window, xcb_atom_t name) const {
    const std::string bytes = property(window, name, XCB_ATOM_WINDOW);
    std::vector<xcb_window_t> ids(bytes.size() / sizeof(xcb_window_t));
    std::copy(bytes.begin(), bytes.begin() + ids.size() * sizeof(xcb_window_t), reinterpret_cast<char*>(ids.data()));
    return ids;
  }

  xcb_connection_t* c;
  xcb_window_t root = 0;
};

// Bottom to top, as the window manager stacks its clients, else as the server stacks the
// root's children.
std::vector<xcb_window_t> stacking(const connection& x) {
  std::vector<xcb_window_t> ids = x.windows(x.root, x.atom("_NET_CLIENT_LIST_STACKING"));
  if (!ids.empty()) return ids;
  const auto tree = take(xcb_query_tree_reply(x.c, xcb_query_tree(x.c, x.root), nullptr));
  if (!tree) return {};
  const xcb_window_t* children = xcb_query_tree_children(tree.get());
  return {children, children + xcb_query_tree_children_length(tree.get())};
}

bool viewable(const connection& x, xcb_window_t window) {
  const auto a = take(xcb_get_window_attributes_reply(x.c, xcb_get_window_attributes(x.c, window), nullptr));
  return a && a->map_state == XCB_MAP_STATE_VIEWABLE;
}

std::string title(const connection& x, xcb_window_t window) {
  std::string name = x.property(window, x.atom("_NET_WM_NAME"), x.atom("UTF8_STRING"));
  return name.empty() ? x.property(window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING) : name;
}

bool window_manager_activates(const connection& x) {
  const xcb_atom_t active = x.atom("_NET_ACTIVE_WINDOW");
  const std::string supported = x.property(x.root, x.atom("_NET_SUPPORTED"), XCB_ATOM_ATOM);
  for (std::size_t at = 0; at + sizeof(xcb_atom_t) <= supported.size(); at += sizeof(xcb_atom_t))
    if (*reinterpret_cast<const xcb_atom_t*>(supported.data() + at) == active) return true;
  return false;
}

}  // namespace

std::vector<x11_window> x11_top_levels() {
  const connection x;
  if (!x.ok()) return {};
  std::vector<x11_window> found;
  const std::vector<xcb_window_t> ids = stacking(x);
  for (auto id = ids.rbegin(); id != ids.rend(); ++id)
    if (viewable(x, *id)) found.push_back({*id, title(x, *id)});
  return found;
}

int x11_activate(std::uint32_t window) {
  const connection x;
  if (!x.ok()) return EIO;
  if (!viewable(x, window)) return ENOENT;
  if (window_manager_activates(x)) {
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = x.atom("_NET_ACTIVE_WINDOW");
    message.data.data32[0] = 1;  // from an application
    message.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(x.c, 0, x.root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
  } else {
    const std::uint32_t above = XCB_STACK_MODE_ABOVE;
    xcb_configure_window(x.c, window, XCB_CONFIG_WINDOW_STACK_MODE, &above);
    xcb_set_input_focus(x.c, XCB_INPUT_FOCUS_POINTER_ROOT, window, XCB_CURRENT_TIME);
  }
  // A round trip: the requests have reached the server, and their errors come back.
  const auto focus = take(xcb_get_input_focus_reply(x.c, xcb_get_input_focus(x.c), nullptr));
  for (xcb_generic_event_t* event; (event = xcb_poll_for_event(x.c)) != nullptr; std::free(event))
    if (event->response_type == 0) {
      std::free(event);
      return EACCES;
    }
  return focus ? 0 : EIO;
}

}  // namespace ui::detail
