// The scripted window suite: boxes are recorded and answered from a script, modal dialogs are
// driven by the test, pumps count and can press Cancel or run hooks, and the desktop is a list.
// Calls out to the plug-in (its dialog handlers) and to the test are made without the lock.
#include "platform/aehost/internal/sim_call.h"
#include "platform/aehost/internal/sim_suites.h"

namespace aehost::sim {
namespace {

Dialog* dialog_of(DialogH dialog) { return from_handle<Dialog>(dialog); }

Err message_box(WindowH owner, const char* text, const char* caption, std::uint32_t style, std::int32_t* answer) {
  AEHOST_SIM_ENTER("MessageBox", false);
  host.boxes.push_back(Box{owner, text, caption != nullptr ? caption : "", style, std::this_thread::get_id()});
  std::int32_t given = kAnswerOk;
  if (!host.box_answers.empty()) {
    given = host.box_answers.front();
    host.box_answers.pop_front();
  }
  if (answer != nullptr) *answer = given;
  return kNoError;
}

Err enum_top_level_windows(WindowVisitor visit, void* context) {
  std::vector<Window*> desktop;
  {
    AEHOST_SIM_ENTER("EnumTopLevelWindows", false);
    desktop = host.desktop;
  }
  for (Window* window : desktop)
    if (!visit(context, to_handle<WindowH>(window))) break;
  return kNoError;
}

Err get_window_title(WindowH window, TextOut title) {
  AEHOST_SIM_ENTER("GetWindowTitle", false);
  if (window == nullptr) return kErrBadHandle;
  give_text(title, from_handle<Window>(window)->title);
  return kNoError;
}

Err bring_window_to_top(WindowH window) {
  AEHOST_SIM_ENTER("BringWindowToTop", false);
  if (window == nullptr) return kErrBadHandle;
  host.brought_to_top.push_back(window);
  return kNoError;
}

Err enable_window(WindowH window, bool enable) {
  AEHOST_SIM_ENTER("EnableWindow", false);
  if (window == nullptr) return kErrBadHandle;
  from_handle<Window>(window)->enabled = enable;
  return kNoError;
}

Dialog* make_dialog(SimulatedHost& host, WindowH owner, const DialogTemplate& form, const DialogHandler* handler,
                    bool modal) {
  auto dialog = std::make_unique<Dialog>();
  dialog->resource_id = form.resource_id;
  dialog->caption = form.caption;
  dialog->owner = owner;
  dialog->modal = modal;
  dialog->visible = modal;
  if (handler != nullptr) dialog->handler = *handler;
  for (std::int32_t i = 0; i < form.control_count; ++i) {
    const ControlTemplate& control = form.controls[i];
    dialog->controls[control.id] = Control{control.class_name, control.text, true};
  }
  host.dialogs.push_back(std::move(dialog));
  return host.dialogs.back().get();
}

void run_on_init(Dialog& dialog) {
  if (dialog.handler.on_init != nullptr) dialog.handler.on_init(dialog.handler.context, to_handle<DialogH>(&dialog));
}

Err run_modal_dialog(WindowH owner, const DialogTemplate* form, const DialogHandler* handler, std::int32_t* result) {
  Dialog* dialog = nullptr;
  std::function<void(DialogDriver&)> driver;
  {
    AEHOST_SIM_ENTER("RunModalDialog", false);
    if (form == nullptr || result == nullptr) return kErrBadHandle;
    dialog = make_dialog(host, owner, *form, handler, true);
    if (!host.dialog_drivers.empty()) {
      driver = std::move(host.dialog_drivers.front());
      host.dialog_drivers.pop_front();
    }
  }
  run_on_init(*dialog);
  DialogDriver drive(*dialog);
  if (driver) driver(drive);
  // A dialog the script left open is closed by the user.
  if (!dialog->ended) drive.Click(kIdCancel);
  dialog->visible = false;
  *result = dialog->result;
  std::lock_guard guard(SimulatedHost::current().lock());
  SimulatedHost::current().modal_results.push_back(dialog->result);
  return kNoError;
}

Err end_dialog(DialogH dialog, std::int32_t result) {
  AEHOST_SIM_ENTER("EndDialog", false);
  if (dialog == nullptr) return kErrBadHandle;
  dialog_of(dialog)->ended = true;
  dialog_of(dialog)->result = result;
  dialog_of(dialog)->visible = false;
  return kNoError;
}

Err create_modeless_dialog(WindowH owner, const DialogTemplate* form, const DialogHandler* handler, DialogH* created) {
  Dialog* dialog = nullptr;
  {
    AEHOST_SIM_ENTER("CreateModelessDialog", false);
    if (form == nullptr) return kErrBadHandle;
    dialog = make_dialog(host, owner, *form, handler, false);
  }
  run_on_init(*dialog);
  return put(created, to_handle<DialogH>(dialog));
}

Err destroy_dialog(DialogH dialog) {
  AEHOST_SIM_ENTER("DestroyDialog", false);
  if (dialog == nullptr || dialog_of(dialog)->ended) return kErrBadHandle;
  dialog_of(dialog)->ended = true;
  dialog_of(dialog)->visible = false;
  return kNoError;
}

Err show_dialog(DialogH dialog, bool show) {
  AEHOST_SIM_ENTER("ShowDialog", false);
  if (dialog == nullptr) return kErrBadHandle;
  dialog_of(dialog)->visible = show;
  return kNoError;
}

Err is_dialog_visible(DialogH dialog, bool* visible) {
  AEHOST_SIM_ENTER("IsDialogVisible", false);
  if (dialog == nullptr) return kErrBadHandle;
  return put(visible, dialog_of(dialog)->visible);
}

Err center_dialog(DialogH dialog) {
  AEHOST_SIM_ENTER("CenterDialog", false);
  if (dialog == nullptr) return kErrBadHandle;
  dialog_of(dialog)->centered = true;
  return kNoError;
}

Err set_dialog_font(DialogH dialog, const FontSpec* font) {
  AEHOST_SIM_ENTER("SetDialogFont", false);
  if (dialog == nullptr || font == nullptr) return kErrBadHandle;
  dialog_of(dialog)->font = font->face;
  return kNoError;
}

Control* control_of(DialogH dialog, std::int32_t id) {
  if (dialog == nullptr) return nullptr;
  auto& controls = dialog_of(dialog)->controls;
  const auto found = controls.find(id);
  return found == controls.end() ? nullptr : &found->second;
}

Err get_control_text(DialogH dialog, std::int32_t id, TextOut text) {
  AEHOST_SIM_ENTER("GetControlText", false);
  const Control* control = control_of(dialog, id);
  if (control == nullptr) return kErrBadHandle;
  give_text(text, control->text);
  return kNoError;
}

Err set_control_text(DialogH dialog, std::int32_t id, const char* text) {
  AEHOST_SIM_ENTER("SetControlText", false);
  Control* control = control_of(dialog, id);
  if (control == nullptr || text == nullptr) return kErrBadHandle;
  control->text = text;
  return kNoError;
}

Err enable_control(DialogH dialog, std::int32_t id, bool enable) {
  AEHOST_SIM_ENTER("EnableControl", false);
  Control* control = control_of(dialog, id);
  if (control == nullptr) return kErrBadHandle;
  control->enabled = enable;
  return kNoError;
}

Err set_progress_range(DialogH dialog, std::int32_t id, std::int32_t low, std::int32_t high) {
  AEHOST_SIM_ENTER("SetProgressRange", false);
  if (control_of(dialog, id) == nullptr) return kErrBadHandle;
  dialog_of(dialog)->progress_low = low;
  dialog_of(dialog)->progress_high = high;
  return kNoError;
}

Err set_progress_pos(DialogH dialog, std::int32_t id, std::int32_t pos) {
  AEHOST_SIM_ENTER("SetProgressPos", false);
  if (control_of(dialog, id) == nullptr) return kErrBadHandle;
  dialog_of(dialog)->progress_pos = pos;
  return kNoError;
}

Err open_file_dialog(DialogH, const char* filter, std::uint32_t, TextOut path, bool* confirmed) {
  AEHOST_SIM_ENTER("OpenFileDialog", false);
  if (filter == nullptr || confirmed == nullptr) return kErrBadHandle;
  std::optional<std::string> answer;
  if (!host.file_dialog_answers.empty()) {
    answer = host.file_dialog_answers.front();
    host.file_dialog_answers.pop_front();
  }
  *confirmed = answer.has_value();
  if (answer) give_text(path, *answer);
  return kNoError;
}

Err pump_messages() {
  std::vector<Dialog*> to_cancel;
  std::function<void()> during;
  {
    AEHOST_SIM_ENTER("PumpMessages", false);
    ++host.pumps;
    if (host.pumps == host.cancel_after_pumps)
      for (auto& dialog : host.dialogs)
        if (!dialog->modal && dialog->visible && !dialog->ended) to_cancel.push_back(dialog.get());
    during = host.during_pump;
  }
  for (Dialog* dialog : to_cancel)
    if (dialog->handler.on_command != nullptr)
      dialog->handler.on_command(dialog->handler.context, to_handle<DialogH>(dialog), kIdCancel, kButtonClicked);
  if (during) during();
  return kNoError;
}

const WindowSuite1 kWindows{message_box,       enum_top_level_windows, get_window_title,   bring_window_to_top,
                            enable_window,     run_modal_dialog,       end_dialog,         create_modeless_dialog,
                            destroy_dialog,    show_dialog,            is_dialog_visible,  center_dialog,
                            set_dialog_font,   get_control_text,       set_control_text,   enable_control,
                            set_progress_range, set_progress_pos,      open_file_dialog,   pump_messages};

}  // namespace

const void* window_suite(const std::string& name, std::int32_t version) {
  return name == kWindowSuite && version == kWindowSuiteVersion ? &kWindows : nullptr;
}

const void* find_suite(const std::string& name, std::int32_t version) {
  for (auto* group : {plugin_suite, project_suite, keyframe_suite, window_suite})
    if (const void* suite = group(name, version)) return suite;
  return nullptr;
}

}  // namespace aehost::sim
