#include "platform/win32/registry.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/platform/win32/registry_folder.h"

namespace {

using namespace win32;

std::string file_text(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class Registry : public testing::Test {
 protected:
  test::registry_folder folder;
};

TEST_F(Registry, KeysAreFoundIgnoringCaseAndKeepTheirCase) {
  reg_key key = nullptr;
  ASSERT_EQ(reg_create_key(current_user(), "Software\\Ombrecht\\Tarnwick", &key), reg_success);
  reg_close_key(key);
  ASSERT_EQ(reg_open_key(current_user(), "SOFTWARE\\ombrecht", &key), reg_success);
  std::string name;
  EXPECT_EQ(reg_enum_key(key, 0, &name), reg_success);
  EXPECT_EQ(name, "Tarnwick");
  EXPECT_EQ(reg_enum_key(key, 1, &name), reg_no_more_items);
  reg_close_key(key);
  EXPECT_EQ(reg_open_key(current_user(), "Software\\Missing", &key), reg_not_found);
}

TEST_F(Registry, ValuesKeepTypeAndBytes) {
  reg_key key = nullptr;
  ASSERT_EQ(reg_create_key(current_user(), "Software\\Ombrecht", &key), reg_success);
  const std::string text("C:\\Tarnwick\0", 12);
  ASSERT_EQ(reg_set_value(key, "Path", reg_type::sz, text), reg_success);
  ASSERT_EQ(reg_set_value(key, "Blob", reg_type::binary, ""), reg_success);
  reg_type type{};
  std::string data = "untouched";
  EXPECT_EQ(reg_query_value(key, "PATH", &type, &data), reg_success);
  EXPECT_EQ(type, reg_type::sz);
  EXPECT_EQ(data, text);
  EXPECT_EQ(reg_query_value(key, "Blob", &type, &data), reg_success);
  EXPECT_EQ(type, reg_type::binary);
  EXPECT_EQ(data, "");
  reg_key_info info;
  EXPECT_EQ(reg_query_info_key(key, &info), reg_success);
  EXPECT_EQ(info.values, 2u);
  EXPECT_EQ(info.longest_value_name, 4u);
  EXPECT_EQ(reg_delete_value(key, "blob"), reg_success);
  EXPECT_EQ(reg_query_value(key, "Blob", &type, &data), reg_not_found);
  EXPECT_EQ(reg_delete_value(key, "Blob"), reg_not_found);
  reg_close_key(key);
  EXPECT_NE(file_text(hive_file_path(current_user())).find("\"Path\"=\"C:\\\\Tarnwick\"\n"), std::string::npos);
}

// Every change rewrites the whole hive: values nobody touched must come through unchanged.
TEST_F(Registry, UnrelatedChangesKeepEveryType) {
  reg_key key = nullptr;
  ASSERT_EQ(reg_create_key(current_user(), "Software\\Ombrecht", &key), reg_success);
  const std::string qword(8, '\x5a');
  ASSERT_EQ(reg_set_value(key, "Quad", reg_type{0xb}, qword), reg_success);
  ASSERT_EQ(reg_set_value(key, "Highest", reg_type{0xffffffff}, ""), reg_success);
  for (const char* other : {"a", "b", "c"}) ASSERT_EQ(reg_set_value(key, other, reg_type::sz, std::string(1, '\0')), reg_success);
  reg_type type{};
  std::string data;
  EXPECT_EQ(reg_query_value(key, "Quad", &type, &data), reg_success);
  EXPECT_EQ(type, reg_type{0xb});
  EXPECT_EQ(data, qword);
  EXPECT_EQ(reg_query_value(key, "Highest", &type, &data), reg_success);
  EXPECT_EQ(type, reg_type{0xffffffff});
  reg_close_key(key);
}

TEST_F(Registry, NamesThatWouldBreakTheHiveFileAreRefused) {
  reg_key key = nullptr;
  ASSERT_EQ(reg_create_key(current_user(), "Software", &key), reg_success);
  EXPECT_EQ(reg_set_value(key, "two\nlines", reg_type::sz, std::string(1, '\0')), reg_invalid_parameter);
  EXPECT_EQ(reg_set_value(key, "fine", reg_type::sz, "two\nlines" + std::string(1, '\0')), reg_success);
  reg_key child = nullptr;
  EXPECT_EQ(reg_create_key(key, "bad\rname", &child), reg_invalid_parameter);
  reg_close_key(key);
  ASSERT_EQ(reg_open_key(current_user(), "Software", &key), reg_success) << "the hive still reads";
  std::string data;
  EXPECT_EQ(reg_query_value(key, "fine", nullptr, &data), reg_success);
  EXPECT_EQ(data, "two\nlines" + std::string(1, '\0'));
  reg_close_key(key);
}

TEST_F(Registry, AKeyThatCannotBeWrittenGivesNoHandle) {
  // The hive's file would lie in a folder that does not exist.
  std::filesystem::create_symlink(folder.path() + "/missing/hive.reg", hive_file_path(local_machine()));
  reg_key key = nullptr;
  EXPECT_EQ(reg_create_key(local_machine(), "SOFTWARE\\Ombrecht", &key), ENOENT);
  EXPECT_EQ(key, nullptr);
}

TEST_F(Registry, AKeyWithSubkeysIsNotDeleted) {
  reg_key key = nullptr;
  ASSERT_EQ(reg_create_key(classes_root(), "Tarnwick.twp.1\\shell\\open", &key), reg_success);
  reg_close_key(key);
  EXPECT_EQ(reg_delete_key(classes_root(), "Tarnwick.twp.1"), reg_access_denied);
  EXPECT_EQ(reg_delete_key(classes_root(), "Tarnwick.twp.1\\shell\\open"), reg_success);
  EXPECT_EQ(reg_open_key(classes_root(), "Tarnwick.twp.1\\shell\\open", &key), reg_not_found);
  EXPECT_EQ(reg_open_key(classes_root(), "Tarnwick.twp.1\\shell", &key), reg_success);
  reg_close_key(key);
}

// "k\k\...": a path that many keys deep.
std::string key_levels(std::size_t depth) {
  std::string path = "k";
  for (std::size_t i = 1; i < depth; ++i) path += "\\k";
  return path;
}

TEST_F(Registry, ADamagedHiveIsReportedAndNeverOverwritten) {
  const struct {
    const char* fault;
    std::string text;
  } cases[] = {
      {"value before any key", "REGEDIT4\n\"stray\"=\"value\"\n"},
      {"type past 64 bits", "REGEDIT4\n[HKEY_LOCAL_MACHINE]\n\"t\"=hex(fffffffffffffffffffffff):00\n"},
      {"value name without its opening quote", "REGEDIT4\n[HKEY_LOCAL_MACHINE]\nX\"=hex(70):\n"},
      {"key path 300,000 levels deep", "REGEDIT4\n[HKEY_LOCAL_MACHINE\\" + key_levels(300'000) + "]\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fault);
    std::ofstream(hive_file_path(local_machine())) << c.text;
    reg_key key = nullptr;
    EXPECT_EQ(reg_create_key(local_machine(), "SOFTWARE\\Ombrecht", &key), reg_corrupt_hive);
    EXPECT_EQ(reg_open_key(local_machine(), "", &key), reg_corrupt_hive);
    EXPECT_EQ(reg_query_value(local_machine(), "", nullptr, nullptr), reg_corrupt_hive);
    EXPECT_EQ(reg_set_value(local_machine(), "n", reg_type::dword, std::string(4, '\0')), reg_corrupt_hive);
    EXPECT_EQ(file_text(hive_file_path(local_machine())), c.text);
  }
}

// A deeper key would make a hive that no later call could read.
TEST_F(Registry, KeysAreCreatedNoDeeperThanTheLimit) {
  const std::string below_root = key_levels(max_key_depth);
  reg_key key = nullptr;
  ASSERT_EQ(reg_create_key(local_machine(), below_root, &key), reg_success);
  reg_key child = nullptr;
  EXPECT_EQ(reg_create_key(key, "one more", &child), reg_invalid_parameter);
  EXPECT_EQ(reg_set_value(key, "deepest", reg_type::dword, std::string(4, '\1')), reg_success);
  reg_close_key(key);
  EXPECT_EQ(reg_create_key(local_machine(), key_levels(300'000), &key), reg_invalid_parameter);
  ASSERT_EQ(reg_open_key(local_machine(), below_root, &key), reg_success);
  EXPECT_EQ(reg_query_value(key, "deepest", nullptr, nullptr), reg_success);
  reg_close_key(key);
}

// Two processes write values of one hive at the same time; neither loses the other's.
TEST_F(Registry, ConcurrentWritersKeepEachOthersValues) {
  constexpr int writers = 2, values_each = 40;
  pid_t children[writers];
  for (int w = 0; w < writers; ++w) {
    children[w] = fork();
    ASSERT_GE(children[w], 0);
    if (children[w] == 0) {
      reg_key key = nullptr;
      if (reg_create_key(current_user(), "Software\\Shared", &key) != reg_success) _exit(1);
      for (int i = 0; i < values_each; ++i) {
        const std::string name = "w" + std::to_string(w) + "_" + std::to_string(i);
        if (reg_set_value(key, name, reg_type::sz, name + '\0') != reg_success) _exit(2);
      }
      _exit(0);
    }
  }
  for (pid_t child : children) {
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  reg_key key = nullptr;
  ASSERT_EQ(reg_open_key(current_user(), "Software\\Shared", &key), reg_success);
  reg_key_info info;
  EXPECT_EQ(reg_query_info_key(key, &info), reg_success);
  EXPECT_EQ(info.values, static_cast<std::uint32_t>(writers * values_each));
  reg_close_key(key);
}

}  // namespace
