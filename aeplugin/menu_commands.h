#pragma once
// The plug-in's six commands in the host's Animation menu: inserting them, enabling and naming
// them at every opening of a menu, and running them.
#include "platform/aehost/host_types.h"

// Gets an id for each command from the host and inserts it at its place.
void InsertMenuCommands();
// Enables and names the commands from the plug-in's and the application's possible actions.
void UpdateMenuCommands();
// Runs the plug-in's command of that id after setting `handled`; leaves other ids alone.
void DispatchCommand(aehost::CommandId command, bool* handled);
