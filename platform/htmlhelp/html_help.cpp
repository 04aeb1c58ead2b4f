#include "platform/htmlhelp/html_help.h"

#include "platform/ui/help_window.h"

namespace htmlhelp {

bool DisplayTopic(ui::window_id owner, const std::string& file) { return ui::ShowHelp(owner, file); }

}  // namespace htmlhelp
