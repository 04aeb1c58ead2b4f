#pragma once
// Finding, raising and starting After Effects.
#include <string>

#include "interchange/application_services.h"

inline const char* const kAfterEffectsWindowTitle = "Adobe After Effects";

// The command line in the default value of "AfterEffects.PlugIn\DefaultIcon": the text before
// its last comma (the icon index follows it), or the whole text when it has no comma.
std::string command_line_from_default_icon(const std::string& value);

// The command line that starts After Effects. Read from the registry until it is found, then
// kept: an empty text (nothing registered) is read again next time.
class AfterEffectsPath {
 public:
  const std::string& get();

 private:
  std::string kept_;
};

// Brings the After Effects window to the front; false when there is none. A refusal raises
// xtd::exception with the "SetForegroundWindow" text.
bool SwitchToAfterEffects(ApplicationServices& application);

// Starts the command line's program with its arguments, split by the Windows rules and never
// handed to a shell, and does not wait for it. A failure (an empty line included) raises
// xtd::exception with the "CreateProcess(AE)" text.
void LaunchAfterEffects(const std::string& command_line);
