#include "app/transform_commands.h"

#include <sstream>
#include <system_error>

#include "app/command_ids.h"
#include "app/dialog_folder.h"
#include "app/tarnwick.h"
#include "model/composition_document.h"
#include "platform/ui/application.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/cursor.h"
#include "platform/ui/file_dialog.h"
#include "platform/win32/replace_file.h"

namespace {

bool has_motion(const CompositionDocument& document) {
  const Span range = document.Overlay().ActiveRange();
  return document.FrameCount() > 0 && !document.Overlay().IsEmpty() && range.last - range.first > 0;
}

std::string keyframe_text(CompositionDocument& document) {
  std::ostringstream text;
  document.ExportKeyframes(text);
  return text.str();
}

// The text is made before the clipboard is touched: an export that refuses a frame leaves the
// user's clipboard as it was.
void copy_transforms(Tarnwick& app) {
  const ui::WaitCursor wait;
  app.operations().Push("copying transformations into clipboard");
  const std::string text = keyframe_text(*app.document());
  if (ui::Clipboard::Open(ui::MainWindowId())) {
    const bool set = ui::Clipboard::Empty() && ui::Clipboard::SetText(text);
    ui::Clipboard::Close();
    if (set) app.BringToFront("Adobe After Effects");
  }
  app.operations().Pop();
}

// The old file stays whole when the new one cannot be written completely.
void export_transforms(Tarnwick& app) {
  ui::FileDialogSpec spec;
  spec.open = false;
  spec.title = "Export Transformations";
  spec.initial_path = DialogFolder(app.document());
  spec.filter = "Text Files (*.txt)|*.txt|All Files (*.*)|*.*||";
  spec.default_extension = "txt";
  spec.flags = ui::OFN_HIDEREADONLY | ui::OFN_PATHMUSTEXIST | ui::OFN_OVERWRITEPROMPT;
  const auto chosen = ui::RunFileDialog(spec);
  if (!chosen) return;
  const ui::WaitCursor wait;
  app.operations().Push("exporting transformations");
  const std::string text = keyframe_text(*app.document());
  if (const int error = win32::replace_file(chosen->path, text))
    throw std::system_error(error, std::generic_category(), chosen->path);
  app.operations().Pop();
}

}  // namespace

void AddTransformCommands(Tarnwick& app) {
  app.commands().On(ID_COPY_TRANSFORMS, [&app] { copy_transforms(app); });
  app.commands().On(ID_EXPORT_TRANSFORMS, [&app] { export_transforms(app); });
  for (unsigned id : {ID_COPY_TRANSFORMS, ID_EXPORT_TRANSFORMS})
    app.commands().OnUpdate(id, [&app](ui::CmdUI& ui) { ui.Enable(app.document() != nullptr && has_motion(*app.document())); });
}
