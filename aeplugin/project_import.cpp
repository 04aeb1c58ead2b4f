#include <stdexcept>

#include "aeplugin/layer_apply.h"

// The import is not part of this build yet: it ends with an error the user can read instead of
// doing half of the work.
aehost::ItemH ImportProject(const ProjectPayload& payload) {
  if (payload.underlay_files->empty()) return nullptr;
  throw std::runtime_error("importing a project is not available in this build");
}
