#pragma once
// The After Effects menu's five commands in the application's message map, forwarded to the
// commands object with the updated element as its command state.
#include "platform/ui/command.h"

class AfterEffectsCommands;

void AddAfterEffectsCommands(ui::CommandMap& map, AfterEffectsCommands& commands);
