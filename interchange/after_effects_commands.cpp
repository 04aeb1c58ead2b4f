#include "interchange/after_effects_commands.h"

#include "interchange/footage_payload.h"
#include "interchange/message_exchange.h"
#include "interchange/pipe_names.h"
#include "interchange/sleeper_requests.h"

void AfterEffectsCommands::OnUpdateSwitchToAfterEffects(CommandState& item) {
  const bool found = application_.HasTopLevelWindow(kAfterEffectsWindowTitle);
  item.SetText(found ? "Switch to After Effects \xC2\xAE" : "Launch After Effects");
  item.Enable(found || !after_effects_path_.get().empty());
  RequestPossibleActions(pluginActions, kPluginPipe);
}

void AfterEffectsCommands::OnUpdateAfterEffectsImportProject(CommandState& item) {
  item.Enable(application_.CanLoadUnderlay() && pluginActions.Underlay);
}

void AfterEffectsCommands::OnUpdateAfterEffectsImportOverlay(CommandState& item) {
  item.Enable(application_.CanLoadOverlay() && pluginActions.Overlay);
  if (!pluginActions.Overlay) {
    item.SetText("Import Overlay");
  } else {
    item.SetText(pluginActions.StillOverlay ? "Import Still Overlay" : "Import Live Overlay");
  }
}

void AfterEffectsCommands::OnUpdateAfterEffectsExportProject(CommandState& item) {
  item.Enable(!application_.IsCompositionEmpty() && pluginActions.Project);
}

void AfterEffectsCommands::OnUpdateAfterEffectsExportTransformations(CommandState& item) {
  item.Enable(!application_.IsOverlayEmpty() && pluginActions.Transformations);
  // The menu item keeps its own text.
  if (!item.IsMenuItem()) item.SetText("Export Transformations");
}

void AfterEffectsCommands::OnSwitchToAfterEffects() {
  if (!SwitchToAfterEffects(application_)) LaunchAfterEffects(after_effects_path_.get());
}

void AfterEffectsCommands::OnAfterEffectsImportProject() { Import(MessageType::Underlay, "requesting AE for underlay"); }

void AfterEffectsCommands::OnAfterEffectsImportOverlay() { Import(MessageType::Overlay, "requesting AE for overlay"); }

void AfterEffectsCommands::OnAfterEffectsExportProject() {
  if (application_.IsCompositionEmpty()) return;
  Message message;
  application_.BuildProjectMessage(message);
  Export(message);
}

void AfterEffectsCommands::OnAfterEffectsExportTransformations() {
  if (application_.IsOverlayEmpty()) return;
  Message message;
  application_.BuildTransformationsMessage(message);
  Export(message);
}

void AfterEffectsCommands::Import(MessageType type, const char* operation) {
  application_.PushOperation(operation);
  Message message(type);
  PipeClient plugin(kPluginPipe);
  SendRequest(plugin, message);
  if (message.type() != type) message.ThrowUnexpected();
  ImageSequenceReceipt receipt(application_, type);
  xml::archive ar(message.Root(), true);
  SerializeFootagePayload(ar, receipt.payload);
  receipt.Execute();
  application_.PopOperation();
}

void AfterEffectsCommands::Export(Message& message) {
  PipeClient plugin(kPluginPipe);
  SendRequest(plugin, message);
  if (!message.is_empty()) message.ThrowUnexpected();
  SwitchToAfterEffects(application_);
}
