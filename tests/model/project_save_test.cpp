// Saving that fails part-way: the older file stays whole, and the document keeps its project
// path and its modified state so that the user can retry elsewhere.
#include <gtest/gtest.h>

#include <string>

#include "model/composition_document.h"
#include "tests/image/small_file_system.h"
#include "tests/model/project_fixture.h"

namespace {

TEST(ProjectSave, AFullFileSystemKeepsTheOlderFile) {
  testing_support::small_file_system disk(2);
  if (!disk.mounted()) GTEST_SKIP() << "cannot mount a tmpfs here: " << disk.error();
  test::project_fixture f;
  f.set_real_frames(3);
  TWSegment& segment = f.add_segment(1, 0, 3);
  const std::string path = disk.file("p.twp");
  f.document.Save(path);
  const std::string older = test::file_text(path);
  ASSERT_TRUE(test::well_formed(path));

  // Far more motion than two pages hold.
  segment.Data()->forward.assign(4000, {0.5, 0.25, 1, 0, 0, 1});
  f.save("elsewhere.twp");
  f.document.UndoQueue().MarkModified();
  EXPECT_ANY_THROW(f.document.Save(path));
  EXPECT_EQ(test::file_text(path), older);
  EXPECT_EQ(disk.entries(), 1);
  EXPECT_EQ(f.document.ProjectPath(), f.project("elsewhere.twp"));
  EXPECT_TRUE(f.document.IsModified());
  EXPECT_EQ(f.shell.operation_stack.back(), "saving project");
}

TEST(ProjectSave, AFolderThatIsNotThereKeepsTheProjectPath) {
  test::project_fixture f;
  f.set_real_frames(1);
  f.save("kept.twp");
  f.document.UndoQueue().MarkModified();
  EXPECT_ANY_THROW(f.document.Save(f.scratch.file("no/such/folder/p.twp")));
  EXPECT_EQ(f.document.ProjectPath(), f.project("kept.twp"));
  EXPECT_TRUE(f.document.IsModified());
}

}  // namespace
