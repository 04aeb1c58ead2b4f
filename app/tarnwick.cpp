#include "app/tarnwick.h"

#include <unistd.h>

#include <cstring>

#include "app/after_effects_map.h"
#include "app/command_ids.h"
#include "app/command_line.h"
#include "app/display_commands.h"
#include "app/file_open_message.h"
#include "app/file_types.h"
#include "app/frame_shell.h"
#include "app/help_commands.h"
#include "app/playback_commands.h"
#include "app/preference_commands.h"
#include "app/project_commands.h"
#include "app/render/render_commands.h"
#include "app/rendering_format_commands.h"
#include "app/segment_commands.h"
#include "app/time_commands.h"
#include "app/trackline_commands.h"
#include "app/transform_commands.h"
#include "app/resources/app_resources.h"
#include "compositor/image_cache.h"
#include "core/fault_report.h"
#include "core/path.h"
#include "image/image_chains.h"
#include "model/composition_document.h"
#include "model/hint_language.h"
#include "platform/ui/desktop.h"
#include "platform/ui/edit_control.h"
#include "platform/ui/frame_window.h"
#include "platform/ui/message_box.h"
#include "widgets/resources.h"

namespace {

// The file-dialog filter of image files and one more kind of file.
std::string filter_with(const std::string& patterns, const std::string& other) {
  return "Image Files (" + patterns + ")|" + patterns + "|" + other + "|All Files (*.*)|*.*||";
}

// The registration errors are dropped: the program starts, or ends, as if they had succeeded.
template <class Work>
void quietly(Work work) {
  try {
    work();
  } catch (...) {
  }
}

}  // namespace

Tarnwick::Tarnwick(ImageCache& cache) : cache_(cache) {
  MyFC::SetResourceModule(&app::AppResources());
  ui::SetAppName(app::AppResources().LoadString(ui::AFX_IDS_APP_TITLE).value_or(""));
  const std::string patterns = ImageReaderChain().Filter();
  sequence_filter_ = filter_with(patterns, "ACDSee Sequence (*.ais)|*.ais");
  render_filter_ = filter_with(patterns, "AVI Sequence (*.avi)|*.avi");
  sleeper_ = StartSleeper(*this, after_effects_);
  AddPreferenceCommands(*this);
  AddRenderingFormatCommands(*this);
  AddProjectCommands(*this);
  AddSegmentCommands(*this);
  AddTransformCommands(*this);
  AddPlaybackCommands(*this);
  AddTimeCommands(*this);
  AddTracklineCommands(*this);
  AddDisplayCommands(*this);
  AddRenderCommands(*this);
  AddAfterEffectsCommands(*this);
  AddHelpCommands(*this);
}

// The server's thread asks this object: it stops before anything of the object goes.
Tarnwick::~Tarnwick() { sleeper_.reset(); }

bool Tarnwick::InitInstance() {
  const TWCommandLineInfo command_line = ParseCommandLine(arguments_);
  if (command_line.unreg) {
    quietly([] { app::UnregisterFileTypes(app::ImageExtensions()); });
    return false;
  }
  quietly([] { app::RegisterFileTypes(app::ExecutablePath(), app::ImageExtensions()); });
  if (command_line.reg) return false;
  profile_.emplace("Ombrecht", "Tarnwick");
  preferences_ = ReadPreferences(*profile_);
  recent_files_.emplace(*profile_);
  cache_.SetQuota(preferences_.cache_fraction);
  SetHintLanguage(preferences_.hint_language);
  document_ = std::make_unique<CompositionDocument>();
  UpdateAviMenuCheck();
  UpdateRecentFileMenu();
  PublishState();
  if (sleeper_) sleeper_->SetReady(true);
  if (!command_line.path.empty() && is_regular_file(command_line.path))
    PostToMainWindow(new FileOpenMessage(full_path(command_line.path)));
  return true;
}

int Tarnwick::Run() {
  PrepareFaultReport();
  const faults::fault_guard guard([](const faults::fault_info& fault) {
    BuildFaultReport(fault);
    const char* report = LastFaultReport();
    if (write(STDERR_FILENO, report, std::strlen(report)) < 0) return;  // nothing more can be done
  });
  return ui::Application::Run();
}

int Tarnwick::ExitInstance() {
  if (sleeper_) sleeper_->SetReady(false);
  // The window goes before the document: the trackline lets go of the composition with it.
  if (MainFrame* frame = GetMainFrame(); frame != nullptr && frame->exists()) frame->DestroyWindow();
  document_.reset();
  if (profile_) {
    preferences_.hint_language = GetHintLanguage();
    WritePreferences(*profile_, preferences_);
  }
  return ui::Application::ExitInstance();
}

// Keys typed into an edit are the edit's: they never reach the accelerator tables. While a mask
// is edited its own keys come before the main window's (Space is the hand, not playback).
bool Tarnwick::PreTranslateMessage(ui::Message& message) {
  if (message.message == ui::WM_KEYDOWN && ui::IsWindowEnabled(ui::MainWindowId()) &&
      ui::IsEditControl(message.window))
    return ui::FromId(message.window)->PreTranslateMessage(message);
  if (MainFrame* frame = GetMainFrame(); frame != nullptr && frame->view().session().TranslateAccelerator(message))
    return true;
  return ui::Application::PreTranslateMessage(message);
}

void Tarnwick::OnUncaughtException(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    ReportError(e.what());
  } catch (...) {
    BuildForeignExceptionReport();
    ReportError(LastFaultReport());
  }
}

void Tarnwick::ReportError(const std::string& text) {
  ui::MessageBox(operations_.ErrorMessage(text), ui::BoxButtons::ok, ui::BoxIcon::error);
}

MainFrame* Tarnwick::GetMainFrame() const {
  return document_ ? &static_cast<FrameShell&>(document_->Shell()).frame() : nullptr;
}

ui::Menu* Tarnwick::GetRenderingFormatMenu() const {
  const MainFrame* frame = GetMainFrame();
  return frame != nullptr ? app::PopupAt(frame->GetMenu(), app::MenuPlaces().rendering_format) : nullptr;
}

void Tarnwick::UpdateAviMenuCheck() {
  const MainFrame* frame = GetMainFrame();
  const app::MenuPlace& avi = app::MenuPlaces().avi;
  if (ui::Menu* format = frame != nullptr ? app::HolderOf(frame->GetMenu(), avi) : nullptr) {
    format->SetRadioCheck(avi.path.back(), true);
    format->CheckMenuItem(avi.path.back(), preferences_.rendering_format == "avi");
  }
}

bool HasFrames(const Tarnwick& app) { return app.document() != nullptr && app.document()->FrameCount() > 0; }

bool Tarnwick::HasTopLevelWindow(const std::string& title) const {
  return ui::FindTopLevel([&](const std::string& t) { return t == title; }).has_value();
}

bool Tarnwick::BringToFront(const std::string& title) {
  const auto window = ui::FindTopLevel([&](const std::string& t) { return t == title; });
  return window.has_value() && ui::SetForegroundWindow(*window);
}
