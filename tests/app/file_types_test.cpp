// File associations and the install path, against the hive files they leave.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/file_types.h"
#include "app/shell_associations.h"
#include "core/exception.h"
#include "tests/app/registry_folder.h"

namespace {

using app_testing::registry_folder;

constexpr const char* executable = "/opt/tw/TarnwickApp";

std::string golden(const std::string& name) {
  std::ifstream in(std::string(TW_TEST_DATA) + "/app/" + name, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

// ".twp" and ".bmp" claimed by other programs, ".aep" by After Effects.
constexpr const char* claimed =
    "REGEDIT4\n\n"
    "[HKEY_CLASSES_ROOT\\.twp]\n@=\"Other.Project\"\n\n"
    "[HKEY_CLASSES_ROOT\\.aep]\n@=\"AfterFX.Project\"\n\n"
    "[HKEY_CLASSES_ROOT\\.bmp]\n@=\"Paint.Picture\"\n\n";

TEST(FileTypes, AFreshRegistrationWritesTheProgIdsTheExtensionsAndTheInstallPath) {
  registry_folder registry;
  const std::uint64_t before = ShellChangeNotices();
  app::RegisterFileTypes(executable, app::ImageExtensions());
  EXPECT_EQ(registry_folder::text(win32::classes_root()), golden("associations_fresh.reg"));
  EXPECT_EQ(registry_folder::text(win32::local_machine()), golden("install_path.reg"));
  EXPECT_EQ(ShellChangeNotices() - before, 10u);  // .twp, .ais and the eight image extensions

  // A second start writes the same again and announces nothing.
  app::RegisterFileTypes(executable, app::ImageExtensions());
  EXPECT_EQ(registry_folder::text(win32::classes_root()), golden("associations_fresh.reg"));
  EXPECT_EQ(ShellChangeNotices() - before, 10u);
}

TEST(FileTypes, ClaimedExtensionsAreTakenOverOrOfferedAndUnregisteringUndoesBoth) {
  registry_folder registry;
  registry_folder::write(win32::classes_root(), claimed);
  app::RegisterFileTypes(executable, app::ImageExtensions());
  // ".twp" is taken, the old owner and After Effects' ProgID offered; ".bmp" and ".BMP" are one
  // key, which keeps its owner and offers ours.
  EXPECT_EQ(registry_folder::text(win32::classes_root()), golden("associations_taken.reg"));
  app::UnregisterFileTypes(app::ImageExtensions());
  EXPECT_EQ(registry_folder::text(win32::classes_root()), golden("associations_removed.reg"));
  EXPECT_EQ(ShellAssociations().GetExtensionProgID("twp"), "");
  EXPECT_EQ(registry_folder::text(win32::local_machine()), golden("install_path.reg"));
}

TEST(FileTypes, AnUnwritableMachineHiveRegistersNothing) {
  registry_folder registry;
  // The hive's file lies in a folder that does not exist, so that no write can succeed.
  std::filesystem::create_symlink(registry.path() + "/missing/hive.reg", win32::hive_file_path(win32::local_machine()));
  EXPECT_THROW(app::RegisterFileTypes(executable, app::ImageExtensions()), xtd::exception);
  EXPECT_EQ(registry_folder::text(win32::classes_root()), "");
}

TEST(ShellAssociations, AddingAndRemovingAnOfferIsAnnouncedOnlyWhenSomethingChanges) {
  registry_folder registry;
  ShellAssociations shell;
  const std::uint64_t before = ShellChangeNotices();
  shell.AddExtensionProgID("", "Nobody.1");  // an empty extension does nothing
  shell.RemoveExtensionProgID("xyz", "Nobody.1");  // nor does a missing key
  EXPECT_EQ(ShellChangeNotices(), before);
  EXPECT_EQ(registry_folder::text(win32::classes_root()), "");
  shell.AddExtensionProgID("xyz", "First.1");
  shell.AddExtensionProgID(".xyz", "Second.1");
  shell.AddExtensionProgID(".XYZ", "Second.1");
  EXPECT_EQ(ShellChangeNotices() - before, 2u);
  EXPECT_EQ(shell.GetExtensionProgID(".Xyz"), "First.1");
  shell.RemoveExtensionProgID("xyz", "Second.1");
  shell.RemoveExtensionProgID("xyz", "Second.1");
  EXPECT_EQ(ShellChangeNotices() - before, 3u);
}

}  // namespace
