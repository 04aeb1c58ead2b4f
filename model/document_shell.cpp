#include "model/document_shell.h"

#include <stdexcept>
#include <utility>

namespace {

// Made on first use, so that no static initialiser elsewhere can meet it unbuilt.
DocumentShellFactory& InstalledFactory() {
  static DocumentShellFactory factory;
  return factory;
}

}  // namespace

DocumentShellFactory SetDocumentShellFactory(DocumentShellFactory factory) {
  return std::exchange(InstalledFactory(), std::move(factory));
}

std::unique_ptr<DocumentShell> MakeDocumentShell(CompositionDocument& document) {
  const DocumentShellFactory& factory = InstalledFactory();
  if (!factory) throw std::logic_error("no document shell factory is installed");
  return factory(document);
}
