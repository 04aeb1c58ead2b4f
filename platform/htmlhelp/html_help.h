#pragma once
// The manual viewer the application calls where it would call HTML Help: the manual is an HTML
// page shown in the window layer's help window. Nothing is loaded at run time, so the viewer is
// always there; a page that cannot be found is said so in the help window itself.
#include <string>

#include "platform/ui/message.h"

namespace htmlhelp {

// Shows the page `file` at its default topic in the help window, placed over `owner` when the
// window is first made. Answers whether the page was found.
bool DisplayTopic(ui::window_id owner, const std::string& file);

}  // namespace htmlhelp
