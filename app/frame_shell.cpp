#include "app/frame_shell.h"

#include <stdexcept>

#include "app/resources/app_resources.h"
#include "app/tarnwick.h"
#include "model/serving_wait.h"
#include "platform/ui/application.h"
#include "platform/ui/modeless_dialog.h"

namespace {

void enable(ui::Menu* bar, const app::MenuPlace& place, bool on) {
  if (ui::Menu* menu = app::HolderOf(bar, place))
    menu->EnableMenuItem(place.path.back(), on ? ui::MF_ENABLED : ui::MF_GRAYED | ui::MF_DISABLED);
}

// The main window's posted work, served and waited for by the window layer.
class window_posted_work final : public PostedWork {
 public:
  void ServeAll() override { ui::PumpPending(); }
  Woken Block(win32::event& wake) override {
    switch (ui::WaitForEventOrMessage(wake, win32::infinite)) {
      case ui::WaitResult::signalled:
        return Woken::by_event;
      case ui::WaitResult::message:
        return Woken::by_post;
      case ui::WaitResult::timeout:
        break;
    }
    return Woken::never;
  }
};

}  // namespace

FrameShell::FrameShell(CompositionDocument& document, Tarnwick& application, std::function<void()> window_made)
    : application_(application), window_made_(std::move(window_made)), frame_(document, application.profile(), application.cache()) {}

void FrameShell::ShowMainWindow() {
  if (!frame_.exists()) {
    if (!frame_.Create()) throw std::runtime_error("The main window cannot be created");
    if (window_made_) window_made_();
  }
  frame_.ShowMaximized();
  frame_.UpdateWindow();
}

// Popup items that need a project; the idle update does not reach them.
void FrameShell::EnableProjectMenus(bool on) {
  for (const app::MenuPlace& place : app::MenuPlaces().project_popups) enable(frame_.GetMenu(), place, on);
}

void FrameShell::EditProperties(EditableObject* object, const std::string& title) {
  frame_.property_panel().Edit(object, title);
}

void FrameShell::UpdateUndoWatch(const std::vector<std::string>& items) {
  UpdateWatch(app::MenuPlaces().undo_watch, items);
}
void FrameShell::UpdateRedoWatch(const std::vector<std::string>& items) {
  UpdateWatch(app::MenuPlaces().redo_watch, items);
}

// The list is to read, not to choose from: its items run no command.
void FrameShell::UpdateWatch(const app::MenuPlace& place, const std::vector<std::string>& items) {
  ui::Menu* watch = app::PopupAt(frame_.GetMenu(), place);
  if (watch == nullptr) return;
  while (watch->GetMenuItemCount() > 0) watch->DeleteMenu(0);
  for (const std::string& name : items) watch->AppendMenu(ui::MF_STRING, 0, name);
}

void FrameShell::PushOperation(const std::string& name) { application_.operations().Push(name); }
void FrameShell::PopOperation() { application_.operations().Pop(); }

Alignment FrameShell::OverlayAlignment() {
  return static_cast<Alignment>(application_.preferences().overlay_alignment);
}

AlphaInterpretation FrameShell::OverlayAlpha() {
  return static_cast<AlphaInterpretation>(application_.preferences().overlay_alpha);
}

// The waiting dialog disables the main window while it exists.
void FrameShell::WaitServingPosts(win32::event& wake, const std::function<bool()>& done) {
  const ui::ModelessDialog waiting(app::AppResources(), app::IDD_WAITING, frame_.id());
  window_posted_work work;
  (void)ServePostsUntil(work, wake, done);
}
