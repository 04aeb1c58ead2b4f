#pragma once
// The answers of the plug-in's pipe server, on the pipe thread: footage descriptions and the
// possible actions are read from the host; Transformations and Project requests become tasks
// for the host's main thread.
#include "interchange/message.h"

// Turns the request into its reply; false for a type the plug-in does not serve.
bool ServePluginRequest(Message& message);
