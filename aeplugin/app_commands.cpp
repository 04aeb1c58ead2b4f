#include "aeplugin/app_commands.h"

#include "aeplugin/app_window.h"
#include "aeplugin/launch_path.h"
#include "aeplugin/launched_apps.h"
#include "aeplugin/layer_apply.h"
#include "aeplugin/project_file.h"
#include "aeplugin/source_dialog.h"
#include "core/exception.h"

void LaunchApp() {
  if (!LaunchProgram(GetAppLaunchPath())) throw xtd::exception(Win32Error("CreateProcess(AE)"));
}

void SwitchToOrLaunchApp() {
  if (IsAppRunning()) {
    SwitchToApp();
  } else {
    LaunchApp();
  }
}

void OnReadTransformationsFromFile() {
  TransformationsSourceDialog& dialog = GetTransformationsSourceDialog();
  if (!dialog.DoModal()) return;
  const auto payload = ReadProjectFile(dialog.path());
  ApplyTransformationsToLayer(payload->transformations, nullptr);
}
