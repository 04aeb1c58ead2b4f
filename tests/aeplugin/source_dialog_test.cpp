// Command 5: the transformations-source dialog and reading the chosen project file.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/aeplugin/plugin_fixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::StartsWith;

constexpr int kApply = 1001;
constexpr int kBrowse = 1002;
constexpr int kPathEdit = 1005;

class SourceDialog : public PluginFixture {
 protected:
  void SetUp() override {
    PluginFixture::SetUp();
    LoadOk();
    project = File("scene.twp", "<Tarnwick first=\"3\"><Transform x=\"1\"/></Tarnwick>");
    aehost::sim::Item* root = host->NewProject();
    aehost::sim::Item* comp = host->AddComp(root, "comp", 64, 48, {25, 1}, {100, 25});
    layer = host->AddLayer(comp, host->AddFootage(root, "shot", {"shot.bmp"}, 0, {1, 1}, 64, 48));
    host->SetActiveLayer(layer);
  }
  void Drive(std::function<void(aehost::sim::DialogDriver&)> driver) { host->dialog_drivers.push_back(std::move(driver)); }

  std::string project;
  aehost::sim::Layer* layer = nullptr;
};

TEST_F(SourceDialog, ShowsItsTemplateOverTheHostsWindow) {
  Drive([](auto& d) {
    EXPECT_EQ(d.Text(kPathEdit), "");
    EXPECT_FALSE(d.Enabled(kApply));
  });
  EXPECT_EQ(Run(5), aehost::kNoError);
  ASSERT_EQ(host->dialogs.size(), 1u);
  const auto& dialog = *host->dialogs[0];
  EXPECT_EQ(dialog.resource_id, 1000);
  EXPECT_EQ(dialog.caption, "Tarnwick");
  EXPECT_EQ(dialog.owner, reinterpret_cast<aehost::WindowH>(host->main_window));
  EXPECT_EQ(dialog.font, "ADMUI3Sm");
  EXPECT_EQ(dialog.controls.at(-1).text, "Transformations Source:");
  EXPECT_EQ(dialog.controls.at(kBrowse).text, "Browse...");
  EXPECT_EQ(dialog.controls.at(kApply).text, "Apply");
  EXPECT_THAT(host->reports, IsEmpty()) << "closing the dialog reads nothing";
}

TEST_F(SourceDialog, ApplyIsOfferedForAnExistingRegularFileOnly) {
  const std::pair<std::string, bool> cases[] = {
      {project, true}, {root_, false}, {root_ + "/missing.twp", false}, {"", false}};
  for (const auto& [path, enabled] : cases) {
    Drive([&, path = path, enabled = enabled](auto& d) {
      d.Type(kPathEdit, path);
      EXPECT_EQ(d.Enabled(kApply), enabled) << path;
    });
    EXPECT_EQ(Run(5), aehost::kNoError);
  }
}

TEST_F(SourceDialog, ThePathChosenIsOfferedAgainAndApplyReadsTheFile) {
  Drive([&](auto& d) {
    d.Type(kPathEdit, project);
    d.Click(kApply);
  });
  EXPECT_EQ(Run(5), aehost::kNoError);
  EXPECT_THAT(ReportTexts(), IsEmpty());
  ASSERT_EQ(layer->streams[1].keys.size(), 1u) << "read, then applied to the active layer";
  EXPECT_EQ(layer->streams[1].keys[0].time.value, 3);

  Drive([&](auto& d) {
    EXPECT_EQ(d.Text(kPathEdit), project);
    EXPECT_TRUE(d.Enabled(kApply));
  });
  EXPECT_EQ(Run(5), aehost::kNoError);
}

TEST_F(SourceDialog, BrowseTakesTheFileDialogsChoiceAndCancelKeepsThePath) {
  host->file_dialog_answers = {project, std::nullopt};
  Drive([&](auto& d) {
    d.Click(kBrowse);
    EXPECT_EQ(d.Text(kPathEdit), project);
    EXPECT_TRUE(d.Enabled(kApply));
    d.Click(kBrowse);
    EXPECT_EQ(d.Text(kPathEdit), project);
  });
  EXPECT_EQ(Run(5), aehost::kNoError);
}

TEST_F(SourceDialog, AFileThatCannotBeReadIsReportedAndNothingApplied) {
  const std::pair<std::string, std::string> cases[] = {
      {"<Tarnwick first=\"3\"", "Exception: "},
      {"<Tarnwick><Dim sx=\"1\" sy=\"1\"/><Dim sx=\"2\" sy=\"2\"/></Tarnwick>",
       "Exception: Node is ambiguous (tag = Dim)"},
      {"<Tarnwick><Underlay path=\"gone/\"><Frame path=\"f1.bmp\"/></Underlay></Tarnwick>",
       "Exception: path does not exist - "},
  };
  for (const auto& [text, report] : cases) {
    SCOPED_TRACE(text);
    const std::string bad = File("bad.twp", text);
    host->reports.clear();
    Drive([&](auto& d) {
      d.Type(kPathEdit, bad);
      d.Click(kApply);
    });
    EXPECT_EQ(Run(5), aehost::kGenericError);
    EXPECT_THAT(ReportTexts(), ElementsAre(StartsWith(report)));
    EXPECT_THAT(layer->streams, IsEmpty());
  }
}

TEST_F(SourceDialog, AHostFailureInsideTheDialogClosesItAndIsReported) {
  host->FailCall("EnableControl", 1, 21);
  EXPECT_EQ(Run(5), 21);
  EXPECT_THAT(ReportTexts(), ElementsAre("Error while enabling control."));
  EXPECT_THAT(host->modal_results, ElementsAre(aehost::kIdCancel));
}

}  // namespace
