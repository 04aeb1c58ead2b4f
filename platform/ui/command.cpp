#include "platform/ui/command.h"

#include <algorithm>

#include "platform/ui/internal/installed.h"

namespace ui {
namespace {

CommandOutcome outcome_of(TargetKind kind) {
  switch (kind) {
    case TargetKind::tool: return CommandOutcome::run_by_tool;
    case TargetKind::view: return CommandOutcome::run_by_view;
    case TargetKind::frame: return CommandOutcome::run_by_frame;
    case TargetKind::application: return CommandOutcome::run_by_application;
    case TargetKind::other: return CommandOutcome::run_by_other;
    case TargetKind::none: break;
  }
  return CommandOutcome::unhandled;
}

}  // namespace

void CmdUI::Enable(bool on) {
  enabled_ = on;
  enable_changed_ = true;
}

void CmdUI::SetCheck(int check) { check_ = check; }
void CmdUI::SetRadio(bool on) { radio_ = on; }
void CmdUI::SetText(const std::string& text) { text_ = text; }

void CmdUI::DoUpdate(CommandTarget& target, bool disable_if_no_handler) {
  enable_changed_ = false;
  CommandRequest update{id_, CommandPhase::update, this};
  target.OnCmdMsg(update);
  if (enable_changed_ || !disable_if_no_handler) return;
  CommandRequest probe{id_, CommandPhase::probe};
  Enable(target.OnCmdMsg(probe));
}

void CommandMap::On(unsigned id, std::function<void()> handler) {
  entries_.push_back({id, id, [h = std::move(handler)](unsigned) { h(); }, {}});
}

void CommandMap::OnRange(unsigned first, unsigned last, std::function<void(unsigned)> handler) {
  entries_.push_back({first, last, std::move(handler), {}});
}

void CommandMap::OnUpdate(unsigned id, std::function<void(CmdUI&)> handler) {
  entries_.push_back({id, id, {}, std::move(handler)});
}

void CommandMap::OnUpdateRange(unsigned first, unsigned last, std::function<void(CmdUI&)> handler) {
  entries_.push_back({first, last, {}, std::move(handler)});
}

const CommandMap::entry* CommandMap::find(unsigned id, bool update) const {
  const auto found = std::find_if(entries_.begin(), entries_.end(), [&](const entry& e) {
    return id >= e.first && id <= e.last && (update ? static_cast<bool>(e.update) : static_cast<bool>(e.run));
  });
  return found == entries_.end() ? nullptr : &*found;
}

bool CommandMap::HasHandler(unsigned id) const { return find(id, false) != nullptr; }

bool CommandMap::Execute(unsigned id) const {
  const entry* e = find(id, false);
  if (e == nullptr) return false;
  const auto run = e->run;  // the handler may change the map
  run(id);
  return true;
}

bool CommandMap::Update(CmdUI& ui) const {
  const entry* e = find(ui.id(), true);
  if (e == nullptr) return false;
  const auto update = e->update;
  update(ui);
  return true;
}

bool CommandTarget::OnCmdMsg(CommandRequest& request) {
  bool handled = false;
  switch (request.phase) {
    case CommandPhase::execute: handled = commands_.Execute(request.id); break;
    case CommandPhase::update: handled = request.ui != nullptr && commands_.Update(*request.ui); break;
    case CommandPhase::probe: handled = commands_.HasHandler(request.id); break;
  }
  if (handled) request.handled_by = kind_;
  return handled;
}

CommandOutcome DispatchCommand(CommandTarget& start, unsigned id, CommandSource source, window_id window) {
  CmdUI test(id);
  test.DoUpdate(start, false);
  CommandOutcome outcome = CommandOutcome::refused;
  if (test.enabled()) {
    CommandRequest run{id, CommandPhase::execute};
    outcome = start.OnCmdMsg(run) ? outcome_of(run.handled_by) : CommandOutcome::unhandled;
  }
  detail::supervisor().Dispatched({id, source, window, outcome});
  return outcome;
}

CommandState QueryCommand(CommandTarget& start, unsigned id) {
  CmdUI ui(id);
  ui.DoUpdate(start, true);
  return {ui.enabled(), ui.check(), ui.radio(), ui.text()};
}


}  // namespace ui
