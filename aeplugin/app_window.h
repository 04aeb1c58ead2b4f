#pragma once
// The application's window among the desktop's top-level windows, and bringing it forward.
#include "platform/aehost/host_types.h"

// The first top-level window, topmost first, whose title ends with "Tarnwick"; null for none.
aehost::WindowH FindAppWindow();
bool IsAppRunning();
// Brings the application's window to the top when there is one; nothing else.
void SwitchToApp();
