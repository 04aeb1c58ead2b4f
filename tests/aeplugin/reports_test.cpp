// What reaches the user when an entry point fails: host errors as "Error while <step>." with
// the host's code, other exceptions as "Exception: <text>" with 1, a missing suite silently
// with 1; and a report whose own suites are missing is dropped, the code kept.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "tests/aeplugin/plugin_fixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::StartsWith;

class Reports : public PluginFixture {
 protected:
  void SetUp() override {
    PluginFixture::SetUp();
    LoadOk();
    host->NewProject();
  }
  aehost::Err Import(const std::string& path) {
    aehost::sim::ImportOptions options;
    return host->ImportFile(path, options);
  }
};

struct ReportCase {
  const char* name;
  std::function<void(aehost::sim::SimulatedHost&)> arrange;
  std::function<aehost::Err()> hook;
  aehost::Err code;
  const char* report;  // null: nothing shown; else the text or its beginning ("...")
};

TEST_F(Reports, EachEntryPointReportsWhatEscapesItsBody) {
  auto none = [](aehost::sim::SimulatedHost&) {};
  auto command = [this](int n) { return [this, n] { return Run(n); }; };
  auto menus = [this] { return host->UpdateMenus(); };
  auto import_missing = [this] { return Import(root_ + "/missing.twp"); };
  auto import_empty = [this] { return Import(File("empty.twp", "<Tarnwick/>")); };
  const ReportCase cases[] = {
      {"command, host error", [](auto& h) { h.FailCall("GetActiveItem", 1, 33); }, command(3), 33,
       "Error while getting active item."},
      {"command, system error", none, command(4), 1, "Exception: System error..."},
      {"command, missing suite", [](auto& h) { h.RemoveSuite("AEGP Item Suite", 4); }, command(2), 1, nullptr},
      {"menus, host error", [](auto& h) { h.FailCall("GetActiveLayer", 1, 34); }, menus, 34,
       "Error while getting active layer."},
      {"menus, missing suite", [](auto& h) { h.RemoveSuite("AEGP Command Suite", 1); }, menus, 1, nullptr},
      {"import, file error", none, import_missing, 1, "Exception: ..."},
      {"import, missing suite", [](auto& h) { h.RemoveSuite("AEGP File Import Manager Suite", 2); }, import_empty,
       1, nullptr},
      {"host error, no formatting suite", [](auto& h) {
         h.FailCall("GetActiveItem", 1, 33);
         h.RemoveSuite("PF ANSI Suite", 1);
       },
       command(3), 33, nullptr},
      {"exception, no utility suite", [](auto& h) { h.RemoveSuite("AEGP Utility Suite", 3); }, command(4), 1, nullptr},
  };
  for (const ReportCase& c : cases) {
    SCOPED_TRACE(c.name);
    Reload();
    host->NewProject();
    c.arrange(*host);
    EXPECT_EQ(c.hook(), c.code);
    if (c.report == nullptr) {
      EXPECT_THAT(ReportTexts(), IsEmpty());
      continue;
    }
    const std::string expected = c.report;
    if (expected.ends_with("...")) {
      EXPECT_THAT(ReportTexts(), ElementsAre(StartsWith(expected.substr(0, expected.size() - 3))));
    } else {
      EXPECT_THAT(ReportTexts(), ElementsAre(expected));
    }
  }
}

TEST_F(Reports, AFailingCommandStillCountsAsHandled) {
  host->FailCall("GetActiveItem", 1, 33);
  aehost::Err result = 0;
  EXPECT_TRUE(host->RunCommand(Command(3), &result));
  EXPECT_EQ(result, 33);
}

TEST_F(Reports, AProjectWithoutUnderlayFramesImportsNothingAndSaysSo) {
  const std::string path = File("empty.twp", "<Tarnwick><Dim sx=\"64\" sy=\"48\"/></Tarnwick>");
  aehost::sim::ImportOptions options;
  EXPECT_EQ(host->ImportFile(path, options), aehost::kNoError);
  EXPECT_FALSE(options.set);
  EXPECT_THAT(ReportTexts(), ElementsAre("The project has no underlay frames: there was nothing to import."));

  host->reports.clear();
  host->FailCall("ReportInfo", 1, 9);
  EXPECT_EQ(host->ImportFile(path, options), 9);
  EXPECT_THAT(ReportTexts(), ElementsAre("Error while reporting import."));
}

TEST_F(Reports, AProjectFilesFramesResolveAgainstItsFolder) {
  File("shots/frames/f0001.bmp");
  File("shots/frames/f0002.bmp");
  const std::string project =
      "<Tarnwick Framerate=\"25\"><Dim sx=\"64\" sy=\"48\"/>"
      "<Underlay path=\"frames/\"><Frame path=\"f0001.bmp\"/><Frame path=\"f0002.bmp\"/></Underlay>"
      "<Overlay/></Tarnwick>";
  EXPECT_EQ(Import(File("shots/scene.twp", project)), aehost::kNoError);
  EXPECT_THAT(ReportTexts(), ElementsAre("The project holds no tracked motion: its footage was imported without keyframes."));
  ASSERT_FALSE(host->new_footage.empty());
  EXPECT_THAT(host->new_footage[0]->files, ElementsAre(root_ + "/shots/frames/f0001.bmp", root_ + "/shots/frames/f0002.bmp"));

  host->reports.clear();
  EXPECT_EQ(Import(File("elsewhere/scene.twp", project)), 1);
  EXPECT_THAT(ReportTexts(), ElementsAre(StartsWith("Exception: path does not exist - ")));
}

}  // namespace
