#pragma once
// The After Effects menu's five commands in the application's message map, forwarded to the
// commands object with the updated element as its command state.
#include "platform/ui/command.h"

class AfterEffectsCommands;

// The menu's commands, which the After Effects panel's buttons send too.
inline constexpr unsigned ID_SWITCH_TO_AE = 32777, ID_AE_IMPORT_PROJECT = 32806, ID_AE_IMPORT_OVERLAY = 32807,
                          ID_AE_EXPORT_PROJECT = 32808, ID_AE_EXPORT_TRANSFORMATIONS = 32809;

void AddAfterEffectsCommands(ui::CommandMap& map, AfterEffectsCommands& commands);
