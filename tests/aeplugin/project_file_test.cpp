// Project files as the application saves them, read by the plug-in through its import flavor:
// the frames are found against the project file's folder.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/aeplugin/plugin_fixture.h"
#include "tests/model/project_fixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::StartsWith;

class SavedProject : public PluginFixture {
 protected:
  aehost::Err Import(const std::string& path) {
    options = {};
    host->reports.clear();
    return host->ImportFile(path, options);
  }
  aehost::sim::ImportOptions options;
};

TEST_F(SavedProject, ItsRelativeFramesResolveAgainstTheProjectsFolder) {
  test::project_fixture saved;
  saved.set_real_frames(3);
  saved.save("scene.twp");
  LoadOk();
  host->NewProject();
  EXPECT_EQ(Import(saved.project("scene.twp")), aehost::kNoError);
  EXPECT_THAT(ReportTexts(), ElementsAre("The project holds no tracked motion: its footage was imported without keyframes."));
  ASSERT_EQ(host->undo_history.size(), 1u) << "one composition";
  EXPECT_EQ(host->undo_history[0].name, "Import of Tarnwick Project 'scene'");
  ASSERT_TRUE(options.set) << "the new composition is the imported item";
  const auto* comp = reinterpret_cast<const aehost::sim::Item*>(options.item);
  EXPECT_EQ(comp->type, aehost::kItemComp);
  EXPECT_EQ(comp->name, "scene");

  const std::string moved = saved.scratch.file("elsewhere/deeper/scene.twp");
  std::filesystem::create_directories(std::filesystem::path(moved).parent_path());
  std::filesystem::copy_file(saved.project("scene.twp"), moved);
  EXPECT_EQ(Import(moved), aehost::kGenericError);
  EXPECT_THAT(ReportTexts(), ElementsAre(StartsWith("Exception: path does not exist - ")));
}

// A file that is not a project is refused with the program's own words, before anything of it
// is taken.
TEST_F(SavedProject, AFileThatIsNotAProjectIsRefusedNamingIt) {
  test::project_fixture saved;
  saved.set_real_frames(3);
  std::string text = saved.save("scene.twp");
  text.replace(text.find("<Tarnwick"), 9, "<Tarnwik");
  text.replace(text.find("</Tarnwick>"), 11, "</Tarnwik>");
  const std::string other_root = saved.project("other.twp");
  test::write_file(other_root, text);
  const struct {
    std::string path;
    std::string message;
  } cases[] = {
      {other_root, "not a project file - " + other_root + "\n(its root element is \"Tarnwik\", not \"Tarnwick\")"},
      {"/dev/null", "not a regular file - /dev/null"},
  };
  LoadOk();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    host->NewProject();
    EXPECT_EQ(Import(c.path), aehost::kGenericError);
    EXPECT_THAT(ReportTexts(), ElementsAre("Exception: " + c.message));
    EXPECT_TRUE(host->undo_history.empty()) << "no composition";
  }
}

}  // namespace
