// Saving over an existing file: a failed save leaves the old file whole and is reported.
#include "xml/replace_file.h"

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <stdexcept>

#include "xml/weave.h"

namespace {

namespace fs = std::filesystem;

std::string content_of(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

std::vector<std::string> names_in(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// A document whose text is far larger than the small file system below.
void make_large(xml::weave& doc) {
  doc.create("Tarnwick");
  xml::document& api = *doc.root().document;
  api.set_attribute(doc.root().handle, "encoded", std::string(200000, 'f'));
}

class ReplaceFile : public ::testing::Test {
 protected:
  ReplaceFile() {
    folder = fs::temp_directory_path() / ("xmlweave_replace_" + std::to_string(::getpid()));
    fs::create_directories(folder);
  }
  ~ReplaceFile() override { fs::remove_all(folder); }

  fs::path write_file(const std::string& name, const std::string& content) {
    fs::path path = folder / name;
    std::ofstream(path, std::ios::binary) << content;
    return path;
  }

  fs::path folder;
};

TEST_F(ReplaceFile, ReplacesARegularFileAndKeepsItsPermissions) {
  fs::path project = write_file("p.twp", "old text that is longer than the new one");
  ::chmod(project.c_str(), 0640);
  xml::replace_file(project.string(), [](std::ostream& out) { out << "new"; });
  EXPECT_EQ(content_of(project), "new");
  struct stat info {};
  ASSERT_EQ(::stat(project.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
  EXPECT_EQ(names_in(folder), std::vector<std::string>{"p.twp"});
}

TEST_F(ReplaceFile, AFailedWriteLeavesTheOldFileWholeAndNoTemporary) {
  fs::path project = write_file("p.twp", "old");
  auto failing = [](std::ostream& out) {
    out << "half of the new";
    throw std::runtime_error("disk gone");
  };
  EXPECT_THROW(xml::replace_file(project.string(), failing), std::runtime_error);
  EXPECT_EQ(content_of(project), "old");
  EXPECT_EQ(names_in(folder), std::vector<std::string>{"p.twp"});
}

TEST_F(ReplaceFile, FollowsSymbolicLinksToTheirTarget) {
  fs::path target = write_file("target.twp", "old");
  fs::create_directories(folder / "links");
  fs::create_symlink("../target.twp", folder / "links" / "first");
  fs::create_symlink("first", folder / "links" / "second");
  xml::replace_file((folder / "links" / "second").string(), [](std::ostream& out) { out << "new"; });
  EXPECT_TRUE(fs::is_symlink(folder / "links" / "second"));
  EXPECT_TRUE(fs::is_symlink(folder / "links" / "first"));
  EXPECT_EQ(content_of(target), "new");
}

TEST_F(ReplaceFile, CreatesAMissingFile) {
  xml::replace_file((folder / "new.twp").string(), [](std::ostream& out) { out << "text"; });
  EXPECT_EQ(content_of(folder / "new.twp"), "text");
}

TEST_F(ReplaceFile, AnUnwritableFolderIsReportedAsAStreamFailure) {
  EXPECT_THROW(xml::replace_file((folder / "no" / "such" / "p.twp").string(), [](std::ostream&) {}),
               std::ios_base::failure);
}

TEST_F(ReplaceFile, ADeviceIsWrittenInPlaceAndItsFailureReported) {
  ASSERT_TRUE(fs::is_character_file("/dev/full"));
  fs::create_symlink("/dev/full", folder / "full");
  xml::weave doc;
  make_large(doc);
  for (const char* path : {"/dev/full", "full"}) {
    SCOPED_TRACE(path);
    std::string target = path[0] == '/' ? path : (folder / path).string();
    EXPECT_THROW(doc.write(target), std::ios_base::failure);
  }
  EXPECT_TRUE(fs::is_character_file("/dev/full"));
  EXPECT_TRUE(fs::is_symlink(folder / "full"));
  EXPECT_EQ(names_in(folder), std::vector<std::string>{"full"});
}

// Even the last flush, the one that closing the file makes, must report a full disk.
TEST_F(ReplaceFile, AFullFileSystemFailsTheSaveAndKeepsTheOldProject) {
  fs::path mount_point = folder / "small";
  fs::create_directories(mount_point);
  if (::mount("tmpfs", mount_point.c_str(), "tmpfs", 0, "size=16k") != 0)
    GTEST_SKIP() << "cannot mount a small file system here";
  struct unmount {
    fs::path at;
    ~unmount() { ::umount(at.c_str()); }
  } unmount_at_end{mount_point};

  fs::path project = mount_point / "p.twp";
  xml::weave small;
  small.create("Tarnwick");
  small.write(project.string());
  const std::string old = content_of(project);

  xml::weave large;
  make_large(large);
  EXPECT_THROW(large.write(project.string()), std::ios_base::failure);
  EXPECT_EQ(content_of(project), old);
  EXPECT_EQ(names_in(mount_point), std::vector<std::string>{"p.twp"});

  // A text that fits in the buffers but not on the disk fails only when the file is closed.
  xml::weave medium;
  medium.create("Tarnwick");
  xml::document& api = *medium.root().document;
  api.set_attribute(medium.root().handle, "encoded", std::string(6000, 'f'));
  medium.write((mount_point / "a.twp").string());
  EXPECT_THROW(medium.write(project.string()), std::ios_base::failure);
  EXPECT_EQ(content_of(project), old);
}

}  // namespace
