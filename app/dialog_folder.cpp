#include "app/dialog_folder.h"

#include "core/path.h"
#include "model/composition_document.h"

std::string DialogFolder(const CompositionDocument* document) {
  if (document == nullptr) return {};
  if (!document->ProjectPath().empty()) return directory_part(document->ProjectPath());
  if (!document->FrameFiles().empty()) return directory_part(document->FrameFiles().front());
  return {};
}
