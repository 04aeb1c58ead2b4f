#pragma once
// Commands as MFC routes them: a command id travels along a chain of command targets, each
// with a map of handlers for running it and for updating the element that offers it (menu
// item, tool button, check box). A disabled command is refused before it runs.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/export.h"
#include "platform/ui/message.h"

namespace ui {

class CommandTarget;

// Where a command came from; menu and accelerator keep the codes Windows puts in the high word
// of WM_COMMAND's wParam, the others are the layer's own.
enum class CommandSource : unsigned { menu = 0, accelerator = 1, tool_button = 2, check_box = 3, posted = 4 };

// Which kind of target ran a command.
enum class TargetKind { none, tool, view, frame, application, other };

inline constexpr WPARAM command_wparam(unsigned id, CommandSource source) {
  return (id & 0xFFFF) | static_cast<WPARAM>(source) << 16;
}

// An element being updated. The base records what the handlers set; menu items, tool buttons
// and check boxes apply it to themselves as well.
class TWUI_API CmdUI {
 public:
  explicit CmdUI(unsigned id) : id_(id) {}
  virtual ~CmdUI() = default;
  CmdUI(const CmdUI&) = delete;
  CmdUI& operator=(const CmdUI&) = delete;

  [[nodiscard]] unsigned id() const { return id_; }
  virtual void Enable(bool on = true);
  // 0 clear, 1 checked, 2 indeterminate.
  virtual void SetCheck(int check = 1);
  virtual void SetRadio(bool on = true);
  virtual void SetText(const std::string& text);
  [[nodiscard]] virtual bool IsMenuItem() const { return false; }

  // Runs the update route from `target`. With `disable_if_no_handler`, an element whose update
  // handler (if any) left its enabled state alone is enabled exactly when a handler runs the
  // command.
  void DoUpdate(CommandTarget& target, bool disable_if_no_handler);

  [[nodiscard]] bool enabled() const { return enabled_; }
  [[nodiscard]] int check() const { return check_; }
  [[nodiscard]] bool radio() const { return radio_; }
  [[nodiscard]] const std::optional<std::string>& text() const { return text_; }

 private:
  unsigned id_;
  bool enabled_ = true;
  bool enable_changed_ = false;
  int check_ = 0;
  bool radio_ = false;
  std::optional<std::string> text_;
};

// One target's handlers, by id or by an inclusive range of ids.
class TWUI_API CommandMap {
 public:
  void On(unsigned id, std::function<void()> handler);
  void OnRange(unsigned first, unsigned last, std::function<void(unsigned)> handler);
  void OnUpdate(unsigned id, std::function<void(CmdUI&)> handler);
  void OnUpdateRange(unsigned first, unsigned last, std::function<void(CmdUI&)> handler);

  [[nodiscard]] bool HasHandler(unsigned id) const;
  // False when no handler runs the id (or updates it).
  bool Execute(unsigned id) const;
  bool Update(CmdUI& ui) const;

 private:
  struct entry {
    unsigned first = 0, last = 0;
    std::function<void(unsigned)> run;
    std::function<void(CmdUI&)> update;
  };
  [[nodiscard]] const entry* find(unsigned id, bool update) const;
  std::vector<entry> entries_;
};

// What a step of the route is asked: to run the command, to update an element, or only whether
// it has a handler that would run it.
enum class CommandPhase { execute, update, probe };

struct CommandRequest {
  unsigned id = 0;
  CommandPhase phase = CommandPhase::execute;
  CmdUI* ui = nullptr;  // for update
  TargetKind handled_by = TargetKind::none;
};

class TWUI_API CommandTarget {
 public:
  explicit CommandTarget(TargetKind kind = TargetKind::other) : kind_(kind) {}
  virtual ~CommandTarget() = default;

  // MFC's OnCmdMsg: this target's own map. Targets that route further (a view to its tool, a
  // frame to its view and the application) override it. True when handled.
  virtual bool OnCmdMsg(CommandRequest& request);

  [[nodiscard]] CommandMap& commands() { return commands_; }
  [[nodiscard]] TargetKind kind() const { return kind_; }

 private:
  TargetKind kind_;
  CommandMap commands_;
};

enum class CommandOutcome { run_by_tool, run_by_view, run_by_frame, run_by_application, run_by_other, refused, unhandled };

// Runs a command along the route from `start`: first a test update, whose disabled answer
// refuses the command; then the handlers. `window` is the window the command was sent to.
TWUI_API CommandOutcome DispatchCommand(CommandTarget& start, unsigned id, CommandSource source, window_id window = 0);

// The state an element of the command would show (no update handler: enabled exactly when a
// handler exists).
struct CommandState {
  bool enabled = false;
  int check = 0;
  bool radio = false;
  std::optional<std::string> text;
};
TWUI_API CommandState QueryCommand(CommandTarget& start, unsigned id);

// A command dispatched, as its supervisor sees it.
struct CommandRecord {
  unsigned id = 0;
  CommandSource source = CommandSource::menu;
  window_id window = 0;
  CommandOutcome outcome = CommandOutcome::unhandled;
  friend bool operator==(const CommandRecord&, const CommandRecord&) = default;
};

}  // namespace ui
