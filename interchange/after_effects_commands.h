#pragma once
// The application's five After Effects commands with their state handlers, to which the
// application's message map forwards. They run on the user-interface thread; every failure
// leaves the command for the application's top-level error report.
#include "interchange/after_effects.h"
#include "interchange/application_services.h"
#include "interchange/message.h"
#include "interchange/possible_actions.h"

class AfterEffectsCommands {
 public:
  explicit AfterEffectsCommands(ApplicationServices& application) : application_(application) {}
  AfterEffectsCommands(const AfterEffectsCommands&) = delete;
  AfterEffectsCommands& operator=(const AfterEffectsCommands&) = delete;

  // "Switch to After Effects" / "Launch After Effects". Also asks the plug-in for its flags:
  // it comes first in the menu and on the tool bar, so the other handlers read fresh flags.
  void OnUpdateSwitchToAfterEffects(CommandState& item);
  void OnUpdateAfterEffectsImportProject(CommandState& item);
  void OnUpdateAfterEffectsImportOverlay(CommandState& item);
  void OnUpdateAfterEffectsExportProject(CommandState& item);
  void OnUpdateAfterEffectsExportTransformations(CommandState& item);

  void OnSwitchToAfterEffects();
  // The active After Effects footage as a new composition.
  void OnAfterEffectsImportProject();
  // The active After Effects footage as the overlay.
  void OnAfterEffectsImportOverlay();
  // The composition to After Effects as a new composition.
  void OnAfterEffectsExportProject();
  // The overlay's motion to the active After Effects layer.
  void OnAfterEffectsExportTransformations();

  // The plug-in's flags as last asked.
  PossibleActions pluginActions;

 private:
  // Asks the plug-in for footage of the type; pushes the operation name, which stays on the
  // stack for the error report when the import fails.
  void Import(MessageType type, const char* operation);
  // Sends the built message to the plug-in, then raises After Effects.
  void Export(Message& message);

  ApplicationServices& application_;
  AfterEffectsPath after_effects_path_;
};
