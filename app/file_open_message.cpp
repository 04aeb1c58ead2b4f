#include "app/file_open_message.h"

#include "app/tarnwick.h"
#include "core/path.h"
#include "platform/ui/application.h"

// A project by its extension, whatever its case; any other file is one frame of footage.
void FileOpenMessage::Execute() {
  auto& application = static_cast<Tarnwick&>(*ui::GetApp());
  if (has_extension(path_, "twp"))
    application.OpenDocumentFile(path_);
  else
    application.LoadSequence(path_);
}
