#pragma once
// A simulated host with the plug-in loaded, in folders of its own for pipes, the registry and
// files, and checks that hold after every test: every hook gave back its suites.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "image/image_header.h"
#include "platform/aehost/simulated_host.h"
#include "platform/win32/registry.h"

class PluginFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/tw-plugin-test-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    root_ = pattern;
    std::filesystem::create_directories(root_ + "/registry");
    ::setenv("XDG_RUNTIME_DIR", root_.c_str(), 1);
    ::setenv("TW_REGISTRY_DIR", (root_ + "/registry").c_str(), 1);
    host = NewSimulatedHost();
  }
  void TearDown() override {
    if (host) {
      EXPECT_TRUE(host->unbalanced.empty()) << host->unbalanced.front();
      EXPECT_TRUE(host->edits_refused.empty()) << host->edits_refused.front();
    }
    host.reset();
    ::unsetenv("TW_REGISTRY_DIR");
    std::filesystem::remove_all(root_);
  }

  // A host that reads the size of footage from its files, as a host does.
  static std::unique_ptr<aehost::sim::SimulatedHost> NewSimulatedHost() {
    auto made = std::make_unique<aehost::sim::SimulatedHost>();
    made->footage_size = [](const std::string& file, std::int32_t& width, std::int32_t& height) {
      const std::optional<FrameSize> size = img::image_header_size(file);
      if (size) width = size->width, height = size->height;
      return size.has_value();
    };
    return made;
  }

  // Each load takes a copy of its own: a library the host unloaded may stay mapped (a thread
  // that touched its thread-local objects keeps it), and a fresh copy starts from fresh state.
  aehost::Err Load() {
    const std::string copy = root_ + "/Tarnwick" + std::to_string(++copies_) + ".aex";
    std::filesystem::copy_file(TW_PLUGIN_PATH, copy);
    return host->Load(copy);
  }
  // A new host with a fresh copy of the plug-in and an empty registry.
  void Reload() {
    host.reset();
    std::filesystem::remove_all(root_ + "/registry");
    std::filesystem::create_directories(root_ + "/registry");
    host = NewSimulatedHost();
    LoadOk();
  }
  void LoadOk() { ASSERT_EQ(Load(), aehost::kNoError); }

  // The id the host gave command n (1 to 6), found by its place in the Animation menu.
  aehost::CommandId Command(int n) const {
    for (const auto& [id, command] : host->menu)
      if (command.menu == 14 && command.position == 7 + n) return id;
    return -1;
  }
  const aehost::sim::MenuCommand& Menu(int n) const { return host->menu.at(Command(n)); }
  aehost::Err Run(int n) {
    aehost::Err result = aehost::kNoError;
    EXPECT_TRUE(host->RunCommand(Command(n), &result));
    return result;
  }
  std::vector<std::string> ReportTexts() const {
    std::vector<std::string> texts;
    for (const auto& [id, text] : host->reports) texts.push_back(text);
    return texts;
  }

  // The machine hive's install path, as the application registers it: with its terminating zero.
  static void RegisterLaunchPath(const std::string& path, win32::reg_type type = win32::reg_type::sz) {
    win32::reg_key key = nullptr;
    ASSERT_EQ(win32::reg_create_key(win32::local_machine(), "SOFTWARE\\Ombrecht\\Tarnwick", &key), 0);
    ASSERT_EQ(win32::reg_set_value(key, "Path", type, path + '\0'), 0);
    win32::reg_close_key(key);
  }

  std::string File(const std::string& name, const std::string& text = "x") const {
    const std::string path = root_ + "/" + name;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path) << text;
    return path;
  }

  std::string root_;
  int copies_ = 0;
  std::unique_ptr<aehost::sim::SimulatedHost> host;
};
