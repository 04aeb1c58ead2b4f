#include "app/project_commands.h"

#include <stdexcept>

#include "app/command_ids.h"
#include "app/dialog_folder.h"
#include "app/main_frame.h"
#include "app/resources/app_resources.h"
#include "app/tarnwick.h"
#include "core/path.h"
#include "image/image_sequence.h"
#include "model/composition_document.h"
#include "model/segment_processor.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/message_box.h"
#include "platform/ui/resource_module.h"

namespace {

const char* const project_filter = "Tarnwick Project (*.twp)|*.twp||";

// Opened in `folder`: the work at hand's (DialogFolder).
ui::FileDialogSpec file_dialog(bool open, std::string title, std::string filter, std::string extension,
                               std::string folder) {
  ui::FileDialogSpec spec;
  spec.open = open;
  spec.initial_path = std::move(folder);
  spec.title = std::move(title);
  spec.filter = std::move(filter);
  spec.default_extension = std::move(extension);
  spec.flags = ui::OFN_HIDEREADONLY | (open ? ui::OFN_FILEMUSTEXIST : ui::OFN_PATHMUSTEXIST | ui::OFN_OVERWRITEPROMPT);
  return spec;
}

// The name stays on the stack when the work raises, for the error report to name it.
template <class Work>
void as_operation(OperationStack& operations, const std::string& name, Work work) {
  operations.Push(name);
  work();
  operations.Pop();
}

}  // namespace

void AddProjectCommands(Tarnwick& app) {
  ui::CommandMap& map = app.commands();
  map.On(ID_FILE_NEW, [&app] { app.OnFileNew(); });
  map.On(ID_FILE_OPEN, [&app] { app.OnFileOpen(); });
  map.On(ID_FILE_CLOSE, [&app] { app.CloseProject(); });
  map.On(ID_FILE_SAVE, [&app] { app.OnFileSave(); });
  map.On(ID_FILE_SAVE_AS, [&app] { app.OnFileSaveAs(); });
  map.On(ID_IMPORT_OVERLAY, [&app] { app.OnImportOverlay(); });
  map.On(ID_EDIT_UNDO, [&app] { app.document()->UndoQueue().Undo(); });
  map.On(ID_EDIT_REDO, [&app] { app.document()->UndoQueue().Redo(); });
  map.OnRange(ID_RECENT_FILE_FIRST, ID_RECENT_FILE_FIRST + RecentFileList::capacity - 1,
              [&app](unsigned id) { app.OnOpenRecentFile(static_cast<int>(id - ID_RECENT_FILE_FIRST)); });

  map.OnUpdate(ID_FILE_NEW, [](ui::CmdUI& ui) { ui.Enable(true); });
  map.OnUpdate(ID_FILE_OPEN, [](ui::CmdUI& ui) { ui.Enable(true); });
  map.OnUpdate(ID_FILE_SAVE, [&app](ui::CmdUI& ui) { ui.Enable(HasFrames(app) && app.document()->IsModified()); });
  map.OnUpdate(ID_FILE_SAVE_AS, [&app](ui::CmdUI& ui) { ui.Enable(HasFrames(app)); });
  map.OnUpdate(ID_FILE_CLOSE, [&app](ui::CmdUI& ui) { ui.Enable(HasFrames(app)); });
  map.OnUpdate(ID_IMPORT_OVERLAY, [&app](ui::CmdUI& ui) {
    app.PublishState();
    ui.Enable(app.CanLoadOverlay());
  });
  map.OnUpdate(ID_EDIT_UNDO, [&app](ui::CmdUI& ui) { app.OnUpdateUndo(ui); });
  map.OnUpdate(ID_EDIT_REDO, [&app](ui::CmdUI& ui) { app.OnUpdateRedo(ui); });
  map.OnUpdateRange(ID_RECENT_FILE_FIRST, ID_RECENT_FILE_FIRST + RecentFileList::capacity - 1,
                    [&app](ui::CmdUI& ui) {
                      const RecentFileList* recent = app.recent_files();
                      ui.Enable(recent != nullptr && ui.id() - ID_RECENT_FILE_FIRST < recent->entries().size());
                    });
}

bool Tarnwick::CloseProject() {
  CompositionDocument& document = *document_;
  if (document.FrameCount() == 0) return true;
  if (IsProcessing()) {
    if (ui::MessageBox("Closing the project will cancel all current processing.\nClose anyway?",
                       ui::BoxButtons::ok_cancel, ui::BoxIcon::warning) != ui::IDOK)
      return false;
    CancelAllProcessing();
  }
  if (document.IsModified()) {
    const int answer = ui::MessageBox("The project has been modified.\nDo you want to save the changes?",
                                      ui::BoxButtons::yes_no_cancel, ui::BoxIcon::warning);
    if (answer == ui::IDCANCEL) return false;
    // A save that did not happen (its dialog cancelled) must not lose the work.
    if (answer == ui::IDYES && (OnFileSave(), document.IsModified())) return false;
  }
  document.Reset();
  return true;
}

void Tarnwick::OnFileNew() {
  const std::string folder = DialogFolder(document_.get());  // the project closing now
  if (!CloseProject()) return;
  const ui::FileDialogSpec spec = file_dialog(true, "Open Sequence", sequence_filter_, "bmp", folder);
  if (const auto chosen = ui::RunFileDialog(spec)) LoadSequence(chosen->path);
}

void Tarnwick::OnFileOpen() {
  const auto chosen =
      ui::RunFileDialog(file_dialog(true, "Open Project", project_filter, "twp", DialogFolder(document_.get())));
  if (chosen) OpenDocumentFile(chosen->path);
}

CompositionDocument* Tarnwick::OpenDocumentFile(const std::string& path) {
  if (!CloseProject()) return nullptr;
  as_operation(operations_, "opening project", [&] {
    document_->Open(path);
    AddToRecentFiles(path);
  });
  return document_.get();
}

// A recent file whose open did not even start (the open project stayed) leaves the list.
void Tarnwick::OnOpenRecentFile(int index) {
  if (!recent_files_ || index >= static_cast<int>(recent_files_->entries().size())) return;
  const std::string path = recent_files_->entries()[static_cast<std::size_t>(index)];
  if (OpenDocumentFile(path) == nullptr) {
    recent_files_->Remove(index);
    UpdateRecentFileMenu();
  }
}

void Tarnwick::OnFileSave() {
  if (document_->FrameCount() == 0) return;
  if (document_->ProjectPath().empty()) return OnFileSaveAs();
  as_operation(operations_, "saving project", [&] { document_->Save(document_->ProjectPath()); });
}

void Tarnwick::OnFileSaveAs() {
  if (document_->FrameCount() == 0) return;
  const auto chosen =
      ui::RunFileDialog(file_dialog(false, "Save Project As", project_filter, "twp", DialogFolder(document_.get())));
  if (!chosen) return;
  as_operation(operations_, "saving project", [&] {
    document_->Save(chosen->path);
    AddToRecentFiles(chosen->path);
  });
}

void Tarnwick::LoadSequence(const std::string& path) {
  as_operation(operations_, "loading sequence", [&] {
    std::vector<std::string> files;
    FrameSize size;
    load_image_sequence(path, files, size);
    NewProjectFromFiles(files);
  });
}

void Tarnwick::NewProjectFromFiles(const std::vector<std::string>& files) {
  if (!CanLoadUnderlay() || files.empty() || !CloseProject()) return;
  as_operation(operations_, "loading sequence", [&] { document_->OpenSequence(files); });
}

void Tarnwick::NewProjectFromReceipt(const std::vector<std::string>& files, std::uint32_t frame_rate,
                                     PixelAspectRatio pixel_aspect, std::int32_t start_frame) {
  if (!CanLoadUnderlay() || files.empty() || !CloseProject()) return;
  as_operation(operations_, "loading sequence",
               [&] { document_->LoadSequence(files, frame_rate, pixel_aspect, start_frame); });
}

void Tarnwick::OnImportOverlay() {
  bool force_static = false;
  ui::FileDialogSpec spec = file_dialog(true, "Import Overlay", sequence_filter_, "bmp", DialogFolder(document_.get()));
  spec.flags |= ui::OFN_EXPLORER;
  spec.check_boxes = app::AppResources().LoadDialog(app::IDD_IMPORT_OVERLAY)->items;
  spec.checks[app::IDC_FORCE_STATIC_OVERLAY] = force_static;
  spec.help_button = true;
  spec.on_command = [&force_static](unsigned, const std::map<unsigned, bool>& checks) {
    force_static = checks.at(app::IDC_FORCE_STATIC_OVERLAY);
  };
  const auto chosen = ui::RunFileDialog(spec);
  if (!chosen) return;
  force_static = chosen->checks.at(app::IDC_FORCE_STATIC_OVERLAY);
  as_operation(operations_, "importing overlay", [&] { ImportOverlayFrom(chosen->path, force_static); });
}

void Tarnwick::ImportOverlayFrom(const std::string& path, bool force_static) {
  std::vector<std::string> files;
  FrameSize size;
  if (force_static) {
    files.push_back(path);
    try {
      read_image_size(path, size);
    } catch (const std::exception&) {
      throw std::runtime_error("could not read file: " + path);
    }
  } else {
    load_image_sequence(path, files, size);
  }
  if (size != document_->FrameSize() &&
      ui::MessageBox("Dimensions of the overlay differ from composition dimensions.\nProceed?",
                     ui::BoxButtons::ok_cancel, ui::BoxIcon::warning) != ui::IDOK)
    return;
  ImportOverlayFiles(files);
}

void Tarnwick::ImportOverlayFiles(const std::vector<std::string>& files) {
  PublishState();
  if (!CanLoadOverlay() || files.empty()) return;
  OverlayData& overlay = document_->Overlay();
  if (!overlay.Interface().Import(files)) return;
  ui::MessageBox(overlay.IsStill() ? std::string("Still overlay imported.")
                                   : "Overlay sequence of " + std::to_string(overlay.FrameCount()) + " frames imported.",
                 ui::BoxButtons::ok, ui::BoxIcon::information);
}

void Tarnwick::OnUpdateUndo(ui::CmdUI& ui) const {
  Action* next = document_ ? document_->UndoQueue().NextUndo() : nullptr;
  ui.Enable(next != nullptr);
  std::string text = next != nullptr ? "Undo " + next->Name() : std::string("Undo");
  if (ui.IsMenuItem()) text.append("\t").append(app::CommandKey(ID_EDIT_UNDO));
  ui.SetText(text);
}

void Tarnwick::OnUpdateRedo(ui::CmdUI& ui) const {
  const bool undone = document_ && document_->UndoQueue().Position() > 0;
  Action* next = undone ? document_->UndoQueue().NextRedo() : nullptr;
  ui.Enable(next != nullptr);
  // The updated item names the modifiers in the other order than the menu's first text does.
  ui.SetText((next != nullptr ? "Redo " + next->Name() : std::string("Redo")) +
             (ui.IsMenuItem() ? "\tCtrl+Shift+Z" : ""));
}

void Tarnwick::AddToRecentFiles(const std::string& path) {
  if (!recent_files_) return;
  recent_files_->Add(path);
  UpdateRecentFileMenu();
}

void Tarnwick::UpdateRecentFileMenu() {
  const MainFrame* frame = GetMainFrame();
  ui::Menu* file = frame != nullptr ? app::PopupAt(frame->GetMenu(), app::MenuPlaces().file) : nullptr;
  if (file != nullptr && recent_files_) recent_files_->UpdateMenu(*file);
}
