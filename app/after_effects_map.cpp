#include "app/after_effects_map.h"

#include "app/command_ids.h"
#include "app/tarnwick.h"
#include "interchange/after_effects_commands.h"

namespace {

class element_state final : public CommandState {
 public:
  explicit element_state(ui::CmdUI& ui) : ui_(ui) {}
  void Enable(bool enabled) override { ui_.Enable(enabled); }
  void SetText(const std::string& text) override { ui_.SetText(text); }
  bool IsMenuItem() const override { return ui_.IsMenuItem(); }

 private:
  ui::CmdUI& ui_;
};

using Run = void (AfterEffectsCommands::*)();
using Update = void (AfterEffectsCommands::*)(CommandState&);

}  // namespace

void AddAfterEffectsCommands(Tarnwick& app) {
  ui::CommandMap& map = app.commands();
  AfterEffectsCommands& commands = app.after_effects();
  const struct {
    unsigned id;
    Run run;
    Update update;
  } entries[] = {
      {ID_SWITCH_TO_AE, &AfterEffectsCommands::OnSwitchToAfterEffects,
       &AfterEffectsCommands::OnUpdateSwitchToAfterEffects},
      {ID_AE_IMPORT_PROJECT, &AfterEffectsCommands::OnAfterEffectsImportProject,
       &AfterEffectsCommands::OnUpdateAfterEffectsImportProject},
      {ID_AE_IMPORT_OVERLAY, &AfterEffectsCommands::OnAfterEffectsImportOverlay,
       &AfterEffectsCommands::OnUpdateAfterEffectsImportOverlay},
      {ID_AE_EXPORT_PROJECT, &AfterEffectsCommands::OnAfterEffectsExportProject,
       &AfterEffectsCommands::OnUpdateAfterEffectsExportProject},
      {ID_AE_EXPORT_TRANSFORMATIONS, &AfterEffectsCommands::OnAfterEffectsExportTransformations,
       &AfterEffectsCommands::OnUpdateAfterEffectsExportTransformations},
  };
  for (const auto& e : entries) {
    map.On(e.id, [&commands, run = e.run] { (commands.*run)(); });
    map.OnUpdate(e.id, [&commands, update = e.update](ui::CmdUI& ui) {
      element_state state(ui);
      (commands.*update)(state);
    });
  }
}
