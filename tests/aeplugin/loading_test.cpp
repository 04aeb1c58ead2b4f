// Loading the plug-in file as the host does: its PIPL, its one export, its libraries, what the
// entry registers, and the entry failing at each of its steps.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/aehost/pipl_reader.h"
#include "tests/aeplugin/plugin_fixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

std::string command_output(const std::string& command) {
  std::string output;
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
  char buffer[4096];
  while (pipe && std::fgets(buffer, sizeof buffer, pipe.get()) != nullptr) output += buffer;
  return output;
}

std::vector<unsigned char> bytes_of(std::initializer_list<std::string> pieces) {
  std::vector<unsigned char> bytes;
  for (const std::string& piece : pieces) bytes.insert(bytes.end(), piece.begin(), piece.end());
  return bytes;
}

// The resource as the host's layout spells it, written out by hand.
std::vector<unsigned char> expected_pipl() {
  using namespace std::string_literals;
  const std::string none = "\0\0\0\0"s;
  return bytes_of({"\x01\x00"s, none, "\x05\0\0\0"s,
                   "MIB8dnik"s, none, "\x04\0\0\0"s, "xgEA"s,
                   "MIB8eman"s, none, "\x09\0\0\0"s, "\x08Tarnwick\0\0\0"s,
                   "MIB8gtac"s, none, "\x0f\0\0\0"s, "\x0eGeneral Plugin\0"s,
                   "MIB8srev"s, none, "\x04\0\0\0"s, "\0\0\x03\0"s,
                   "MIB868xw"s, none, "\x10\0\0\0"s, "GPMain_Tarnwick\0"s});
}

// The section's bytes as readelf dumps them.
std::vector<unsigned char> readelf_section(const std::string& path, const std::string& section) {
  std::vector<unsigned char> bytes;
  const std::string dump = command_output("readelf -x " + section + " '" + path + "'");
  std::size_t at = 0;
  while ((at = dump.find("  0x", at)) != std::string::npos) {
    const std::size_t hex = dump.find(' ', at + 4) + 1;
    const std::string columns = dump.substr(hex, 35);
    std::string digits;
    for (char c : columns)
      if (std::isxdigit(static_cast<unsigned char>(c))) digits += c;
    for (std::size_t i = 0; i + 1 < digits.size(); i += 2)
      bytes.push_back(static_cast<unsigned char>(std::stoi(digits.substr(i, 2), nullptr, 16)));
    at = hex;
  }
  return bytes;
}

TEST(PluginFile, CarriesItsPiplInASectionOfItsOwn) {
  const auto pipl = aehost::sim::read_pipl_section(TW_PLUGIN_PATH);
  EXPECT_EQ(pipl.type, "PIPL");
  EXPECT_EQ(pipl.id, 16000u);
  EXPECT_EQ(pipl.language, 1049u);
  EXPECT_EQ(pipl.bytes, expected_pipl());
  EXPECT_EQ(aehost::sim::pipl_entry_name(pipl.bytes), "GPMain_Tarnwick");

  std::vector<unsigned char> header = bytes_of({std::string("PIPL"), std::string("\x80\x3e\0\0\x19\x04\0\0\x8e\0\0\0", 12)});
  header.insert(header.end(), pipl.bytes.begin(), pipl.bytes.end());
  const auto dumped = readelf_section(TW_PLUGIN_PATH, ".pipl");
  ASSERT_GE(dumped.size(), header.size());
  EXPECT_EQ(std::vector<unsigned char>(dumped.begin(), dumped.begin() + static_cast<std::ptrdiff_t>(header.size())),
            header);
}

TEST(PluginFile, ExportsItsEntryOnlyAndLinksNoToolkit) {
  const std::string exports = command_output(std::string("nm -D --defined-only '") + TW_PLUGIN_PATH + "'");
  std::vector<std::string> names;
  std::size_t at = 0;
  for (std::size_t end; (end = exports.find('\n', at)) != std::string::npos; at = end + 1) {
    const std::string line = exports.substr(at, end - at);
    names.push_back(line.substr(line.find_last_of(' ') + 1));
  }
  EXPECT_THAT(names, ElementsAre("GPMain_Tarnwick"));

  const std::string needed = command_output(std::string("readelf -d '") + TW_PLUGIN_PATH + "'");
  EXPECT_THAT(needed, HasSubstr("libxmlweave.so"));
  EXPECT_THAT(needed, Not(HasSubstr("Qt")));
  EXPECT_THAT(needed, Not(HasSubstr("twui")));
}

using PluginLoading = PluginFixture;

std::vector<std::string> registrations(const std::vector<std::string>& log) {
  std::vector<std::string> kept;
  for (const std::string& call : log)
    if (call.rfind("Register", 0) == 0 || call == "GetUniqueCommand" || call == "InsertMenuCommand" ||
        call == "GetMainWindow")
      kept.push_back(call);
  return kept;
}

TEST_F(PluginLoading, TheEntryRegistersCommandsHooksAndTheFlavorOnce) {
  LoadOk();
  std::vector<std::string> expected{"GetMainWindow"};
  for (int i = 0; i < 6; ++i) expected.insert(expected.end(), {"GetUniqueCommand", "InsertMenuCommand"});
  expected.insert(expected.end(), {"RegisterCommandHook", "RegisterUpdateMenuHook", "RegisterIdleHook",
                                   "RegisterDeathHook", "RegisterImportFlavor", "RegisterImportFlavorFileTypes",
                                   "RegisterImportFlavorImportCallbacks"});
  EXPECT_EQ(registrations(host->call_log), expected);

  const std::vector<std::string> names{"",
                                       "Upload as Underlay to Tarnwick",
                                       "",
                                       "Load Transformations from Tarnwick",
                                       "Read Transformations from Tarnwick File...",
                                       "Import Project from Tarnwick"};
  ASSERT_EQ(host->menu.size(), 6u);
  for (int n = 1; n <= 6; ++n) EXPECT_EQ(Menu(n).name, names[static_cast<std::size_t>(n - 1)]) << n;

  const auto& plugin = *host->plugins().at(0);
  EXPECT_EQ(plugin.entry_name, "GPMain_Tarnwick");
  EXPECT_EQ(plugin.command_priority, aehost::kHookBeforeHost);
  EXPECT_EQ(plugin.hooked_command, aehost::kAllCommands);
  EXPECT_NE(plugin.update_menu_hook, nullptr);
  EXPECT_NE(plugin.idle_hook, nullptr);
  EXPECT_NE(plugin.death_hook, nullptr);

  ASSERT_EQ(host->flavors.size(), 1u);
  const auto& flavor = host->flavors[0];
  EXPECT_EQ(flavor.name, "Tarnwick Project");
  ASSERT_EQ(flavor.kinds.size(), 1u);
  EXPECT_EQ(std::string(flavor.kinds[0].type, 4), std::string("twp\0", 4));
  EXPECT_EQ(flavor.kinds[0].creator, 0xFFFFFFFFu);
  ASSERT_EQ(flavor.extensions.size(), 1u);
  EXPECT_EQ(std::string(flavor.extensions[0].bytes, 4), ".twp");
  EXPECT_EQ(flavor.flags, 2);
  EXPECT_EQ(flavor.callbacks.refcon, nullptr);
  EXPECT_NE(flavor.callbacks.import_file, nullptr);
  bool importable = false;
  EXPECT_EQ(flavor.callbacks.verify_file("/nowhere/anything.twp", &importable, nullptr), aehost::kNoError);
  EXPECT_TRUE(importable);
}

TEST_F(PluginLoading, AHookOfAnotherCommandLeavesItToTheHost) {
  LoadOk();
  aehost::Err result = -1;
  EXPECT_FALSE(host->RunCommand(42, &result));
  EXPECT_EQ(result, aehost::kNoError);
}

struct EntryFailure {
  const char* operation;
  int call;  // the k-th call of the operation fails
  const char* report;
  std::size_t commands_kept;
  std::size_t flavors_kept;
};

TEST_F(PluginLoading, AFailingStepEndsTheEntryWithItsCodeAndKeepsWhatCameBefore) {
  const EntryFailure cases[] = {
      {"GetMainWindow", 1, "Error while getting main HWND.", 0, 0},
      {"GetUniqueCommand", 1, "Error while getting unique command.", 0, 0},
      {"InsertMenuCommand", 4, "Error while inserting menu command.", 3, 0},
      {"GetUniqueCommand", 6, "Error while getting unique command.", 5, 0},
      {"RegisterCommandHook", 1, "Error while registering command hook.", 6, 0},
      {"RegisterUpdateMenuHook", 1, "Error while registering update menu hook.", 6, 0},
      {"RegisterIdleHook", 1, "Error while registering idle hook.", 6, 0},
      {"RegisterDeathHook", 1, "Error while registering death hook.", 6, 0},
      {"RegisterImportFlavor", 1, "Error while registering import flavor.", 6, 0},
      {"RegisterImportFlavorFileTypes", 1, "Error while registering import flavor file types.", 6, 1},
      {"RegisterImportFlavorImportCallbacks", 1, "Error while registering import flavor import callbacks.", 6, 1},
  };
  for (const EntryFailure& c : cases) {
    SCOPED_TRACE(std::string(c.operation) + " #" + std::to_string(c.call));
    host.reset();
    host = NewSimulatedHost();
    host->FailCall(c.operation, c.call, 77);
    EXPECT_EQ(Load(), 77);
    EXPECT_THAT(ReportTexts(), ElementsAre(c.report));
    EXPECT_EQ(host->menu.size(), c.commands_kept);
    EXPECT_EQ(host->flavors.size(), c.flavors_kept);
    EXPECT_TRUE(host->unbalanced.empty());
  }
}

TEST_F(PluginLoading, AMissingSuiteEndsTheEntryWithoutAMessage) {
  host->RemoveSuite("AEGP Register Suite", 1);
  EXPECT_EQ(Load(), aehost::kGenericError);
  EXPECT_TRUE(host->reports.empty());
  EXPECT_EQ(host->menu.size(), 6u);
}

}  // namespace
