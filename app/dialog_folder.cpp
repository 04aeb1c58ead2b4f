#include "app/dialog_folder.h"

#include "core/path.h"
#include "model/composition_document.h"

std::string DialogFolder(const CompositionDocument* document) {
  if (document == nullptr) return {};
  if (!document->projectPath.empty()) return directory_part(document->projectPath);
  if (!document->frameFiles.empty()) return directory_part(document->frameFiles.front());
  return {};
}
