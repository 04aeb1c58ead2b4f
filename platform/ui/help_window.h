#pragma once
// The manual: HTML pages shown in a help window of our own, made on first use and reused.
#include <string>

#include "platform/ui/export.h"
#include "platform/ui/message.h"

namespace ui {

// UI thread. Shows the HTML file at `topic` (an anchor in it; empty: its start) and brings the
// help window forward, placed over the owner (0: the main window) when it is first made. Links
// inside the manual are followed there; nothing outside is started. A missing file is said so in
// the window, and answers false.
TWUI_API bool ShowHelp(window_id owner, const std::string& html_path, const std::string& topic = {});

}  // namespace ui
