#include "aeplugin/import_flavor.h"

#include "aeplugin/ae_exception.h"
#include "aeplugin/host_errors.h"
#include "aeplugin/layer_apply.h"
#include "aeplugin/plugin_state.h"
#include "aeplugin/project_file.h"
#include "aeplugin/suite_holder.h"

namespace {

constexpr std::int32_t kImportFlags = 2;

// A project without underlay frames makes no composition: the host is told nothing was
// imported instead of being handed a null item.
void ImportProjectFile(const char* path, aehost::ImportOptionsH options) {
  const auto payload = ReadProjectFile(path);
  const Suite<aehost::FileImportManagerSuite2> imports;
  const aehost::ItemH item = ImportProject(*payload);
  if (item == nullptr) {
    const Suite<aehost::UtilitySuite3> utility;
    check(utility->ReportInfo(plugin_state().id, "The project has no underlay frames: there was nothing to import."),
          "reporting import");
    return;
  }
  check(imports->SetImportedItem(options, item), "setting imported item");
}

aehost::Err ImportProjectFileCallback(const char* path, aehost::ImportOptionsH options, bool*, void*) {
  return GuardEntry([&] { ImportProjectFile(path, options); });
}

aehost::Err ImportProjectFileVerifyCallback(const char*, bool* importable, void*) {
  *importable = true;
  return aehost::kNoError;
}

}  // namespace

void RegisterImportFlavor() {
  const Suite<aehost::FileImportManagerSuite2> imports;
  aehost::FlavorId flavor = 0;
  check(imports->RegisterImportFlavor("Tarnwick Project", &flavor), "registering import flavor");
  const aehost::FileKind kind{{'t', 'w', 'p', '\0'}, 0xFFFFFFFFu};
  const aehost::FileExtension extension{{'.', 't', 'w', 'p'}};
  check(imports->RegisterImportFlavorFileTypes(flavor, 1, &kind, 1, &extension),
        "registering import flavor file types");
  const aehost::ImportCallbacks callbacks{nullptr, ImportProjectFileCallback, ImportProjectFileVerifyCallback};
  check(imports->RegisterImportFlavorImportCallbacks(flavor, kImportFlags, &callbacks),
        "registering import flavor import callbacks");
}
