#include "aeplugin/project_file.h"

#include "core/archive.h"
#include "interchange/project_document.h"
#include "xml/weave.h"

std::unique_ptr<ProjectPayload> ReadProjectFile(const std::string& path) {
  auto payload = std::make_unique<ProjectPayload>();
  payload->base_path = path;
  xml::weave document;
  ReadProjectDocument(document, path);
  xml::archive ar(document.root(), true);
  SerializeProjectPayload(ar, *payload);
  return payload;
}
