#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/ui/file_dialog.h"
#include "platform/ui/message_box.h"
#include "platform/ui/prompter.h"
#include "tests/platform/ui/harness/test.h"
#include "tests/platform/ui/captured_failures.h"
#include "tests/platform/ui/recording_window.h"

namespace {

namespace fs = std::filesystem;
using ui::test::FileAnswer;
using ui::test::Prompt;
using ui::test::PromptKind;

// A folder of its own with a few files, removed afterwards.
struct folder {
  fs::path path = fs::temp_directory_path() / ("tw_file_dialog_" + std::to_string(::getpid()));
  folder() {
    fs::remove_all(path);
    fs::create_directories(path / "sub");
    for (const char* name : {"a.bmp", "b.bmp", "notes.txt"}) std::ofstream(path / name) << "x";
  }
  ~folder() { fs::remove_all(path); }
  [[nodiscard]] std::string operator/(const std::string& name) const { return (path / name).string(); }
};

const std::string text_filter = "Text Files (*.txt)|*.txt|All Files (*.*)|*.*||";

ui::FileDialogSpec open_spec(const folder& f) {
  ui::FileDialogSpec spec;
  spec.title = "Import Mask";
  spec.filter = "Bitmap Files (*.bmp)|*.bmp||";
  spec.default_extension = "bmp";
  spec.initial_path = f.path.string() + "/";
  spec.flags = ui::OFN_FILEMUSTEXIST | ui::OFN_HIDEREADONLY;
  return spec;
}

ui::FileDialogSpec save_spec(const folder& f) {
  ui::FileDialogSpec spec;
  spec.open = false;
  spec.title = "Export Transformations";
  spec.filter = text_filter;
  spec.default_extension = "txt";
  spec.initial_path = f.path.string();
  spec.flags = ui::OFN_PATHMUSTEXIST | ui::OFN_OVERWRITEPROMPT | ui::OFN_HIDEREADONLY | ui::OFN_NOCHANGEDIR;
  return spec;
}

FileAnswer typed(std::string name, unsigned filter_index = 0) {
  FileAnswer answer;
  answer.name = std::move(name);
  answer.filter_index = filter_index;
  return answer;
}

const auto file_prompt = ui::test::KindIs(PromptKind::file);

TEST(FileDialogFilters, ListsEachPairAsDescriptionAndPatterns) {
  struct Case {
    std::string filter;
    std::vector<std::string> shown;
  };
  const Case cases[] = {
      {"Tarnwick Project (*.twp)|*.twp||", {"Tarnwick Project (*.twp) (*.twp)"}},
      {text_filter, {"Text Files (*.txt) (*.txt)", "All Files (*.*) (*)"}},
      {"Image Files (*.bmp;*.tga)|*.bmp;*.tga|AVI Sequence (*.avi)|*.avi||",
       {"Image Files (*.bmp;*.tga) (*.bmp *.tga)", "AVI Sequence (*.avi) (*.avi)"}},
      {"Bitmaps|*.bmp", {"Bitmaps (*.bmp)"}},        // without the closing bars
      {"Bitmaps|*.bmp|Lonely||", {"Bitmaps (*.bmp)"}},  // a description without patterns
      {"Odd|; *.a ;|", {"Odd (*.a)"}},
      {"", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.filter);
    EXPECT_EQ(ui::FileDialogFilters(c.filter), c.shown);
  }
}

TEST(ResolveTypedName, GivesTheDefaultExtensionOnlyToANameWithoutOne) {
  struct Case {
    const char* typed;
    const char* extension;
    const char* path;
  };
  const Case cases[] = {
      {"shot", "bmp", "/d/shot.bmp"},
      {"shot.png", "bmp", "/d/shot.png"},
      {"shot.bmp", "bmp", "/d/shot.bmp"},
      {"v1.2/shot", "bmp", "/d/v1.2/shot.bmp"},  // a dot in a folder is no extension
      {"sub\\shot", "bmp", "/d/sub/shot.bmp"},
      {"/elsewhere/shot", "bmp", "/elsewhere/shot.bmp"},
      {"shot", "", "/d/shot"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(ui::ResolveTypedName("/d", c.typed, c.extension), c.path);
  }
}

TEST(RunFileDialog, OpensAnExistingFileAndAsksAgainForAMissingOne) {
  const folder f;
  ui_testing::recording_window main;
  ASSERT_TRUE(main.Create(nullptr, {0, 0, 400, 300}));
  const std::string before = fs::current_path();
  bool owner_enabled = true;
  ui::test::ExpectFileDialog(file_prompt, [&](const Prompt& p) {
    owner_enabled = main.IsWindowEnabled();
    EXPECT_EQ(p.caption, "Import Mask");
    return std::optional(typed("missing"));
  });
  ui::test::ExpectPrompt(ui::test::TextContains("File not found."), ui::IDOK);
  ui::test::ExpectFileDialog(file_prompt, typed("a"));
  const auto chosen = ui::RunFileDialog(open_spec(f));
  ASSERT_TRUE(chosen);
  EXPECT_EQ(chosen->path, f / "a.bmp");
  EXPECT_EQ(chosen->filter_index, 1u);
  EXPECT_FALSE(owner_enabled);
  EXPECT_TRUE(main.IsWindowEnabled());
  EXPECT_EQ(fs::current_path(), before);
  const auto history = ui::test::PromptHistory();
  ASSERT_EQ(history.size(), 2u);
  EXPECT_EQ(history[0].text, f / "missing.bmp\nFile not found.\nCheck the file name and try again.");
  EXPECT_EQ(history[0].caption, "Import Mask");
  EXPECT_EQ(history[1].kind, PromptKind::file);
  EXPECT_EQ(history[1].answer, ui::IDOK);
}

TEST(RunFileDialog, CancelGivesNothing) {
  const folder f;
  ui::test::ExpectFileDialog(file_prompt, std::nullopt);
  EXPECT_FALSE(ui::RunFileDialog(open_spec(f)));
  EXPECT_EQ(ui::test::PromptHistory().back().answer, ui::IDCANCEL);
}

TEST(RunFileDialog, AnUnexpectedFileDialogFailsAndCancels) {
  const folder f;
  ui_testing::captured_failures failures;
  EXPECT_FALSE(ui::RunFileDialog(open_spec(f)));
  EXPECT_EQ(failures.all().size(), 1u);
}

TEST(RunFileDialog, SavingOverAFileIsAskedAndNoAsksForAnotherName) {
  const folder f;
  ui::test::ExpectFileDialog(file_prompt, typed("notes"));
  ui::test::ExpectPrompt(ui::test::TextIs(f / "notes.txt already exists.\nDo you want to replace it?"), ui::IDNO);
  ui::test::ExpectFileDialog(file_prompt, typed("fresh", 2));
  auto chosen = ui::RunFileDialog(save_spec(f));
  ASSERT_TRUE(chosen);
  EXPECT_EQ(chosen->path, f / "fresh.txt");
  EXPECT_EQ(chosen->filter_index, 2u);

  ui::test::ExpectFileDialog(file_prompt, typed("notes.txt"));
  ui::test::ExpectPrompt(ui::test::TextContains("already exists"), ui::IDYES);
  chosen = ui::RunFileDialog(save_spec(f));
  ASSERT_TRUE(chosen);
  EXPECT_EQ(chosen->path, f / "notes.txt");
  EXPECT_EQ(ui::test::PromptHistory().back().answer, ui::IDOK);
}

TEST(RunFileDialog, APathThatMustExistIsChecked) {
  const folder f;
  ui::test::ExpectFileDialog(file_prompt, typed("nowhere/x"));
  ui::test::ExpectPrompt(ui::test::TextIs(f / "nowhere/x.txt\nPath does not exist.\nCheck the path and try again."), ui::IDOK);
  ui::test::ExpectFileDialog(file_prompt, std::nullopt);
  EXPECT_FALSE(ui::RunFileDialog(save_spec(f)));
}

TEST(RunFileDialog, TheFilterIndexGoesInAndComesBack) {
  const folder f;
  ui::FileDialogSpec spec = save_spec(f);
  spec.filter_index = 2;
  ui::test::ExpectFileDialog(file_prompt, typed("out"));
  EXPECT_EQ(ui::RunFileDialog(spec)->filter_index, 2u);
  spec.filter_index = 0;  // the first, as on Windows
  ui::test::ExpectFileDialog(file_prompt, typed("out"));
  EXPECT_EQ(ui::RunFileDialog(spec)->filter_index, 1u);
}

// An open dialog with check box 1000 below the list and a Help button, as Import Overlay's.
ui::FileDialogSpec overlay_spec(const folder& f, std::vector<std::pair<unsigned, bool>>& commands) {
  ui::FileDialogSpec spec = open_spec(f);
  spec.title = "Import Overlay";
  spec.check_boxes = {{ui::DialogItemType::check_box, 1000, "Force Static Overlay", 0, 0, 120, 10, ui::WS_TABSTOP}};
  spec.checks = {{1000, false}};
  spec.help_button = true;
  spec.on_command = [&commands](unsigned id, const std::map<unsigned, bool>& checks) {
    commands.emplace_back(id, checks.at(1000));
  };
  return spec;
}

TEST(RunFileDialog, ExtraCheckBoxesAndHelpSendTheirCommands) {
  const folder f;
  std::vector<std::pair<unsigned, bool>> commands;
  FileAnswer answer = typed("b");
  answer.checks = {{1000, true}};
  answer.help = true;
  ui::test::ExpectFileDialog(file_prompt, answer);
  const auto chosen = ui::RunFileDialog(overlay_spec(f, commands));
  ASSERT_TRUE(chosen);
  EXPECT_EQ(chosen->checks.at(1000), true);
  const std::vector<std::pair<unsigned, bool>> expected = {{1000, true}, {ui::ID_HELP, true}};
  EXPECT_EQ(commands, expected);
}

// Qt's own dialog, its items pressed by the scripted user.
// Qt's dialogs keep the folders they visit among the user's settings, and start from the last
// one: a test's dialog must neither read them (a folder that blocks a reader hangs every later
// test) nor change them.
TEST(RunFileDialog, TheRealDialogLeavesTheUsersQtSettingsAlone) {
  const fs::path settings = fs::path(std::getenv("HOME")) / ".config" / "QtProject.conf";
  const auto contents = [&] {
    std::ifstream in(settings);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  const std::string before = contents();
  const folder f;
  ui_testing::recording_window main;
  ASSERT_TRUE(main.Create(nullptr, {0, 0, 400, 300}));
  ui::test::ExpectFileDialog(file_prompt, typed("a"));
  std::vector<std::pair<unsigned, bool>> commands;
  ASSERT_TRUE(ui::RunFileDialog(overlay_spec(f, commands)));
  EXPECT_EQ(contents(), before);
}

TEST(RunFileDialog, TheRealDialogChoosesWithItsOwnItems) {
  const folder f;
  ui_testing::recording_window main;
  ASSERT_TRUE(main.Create(nullptr, {0, 0, 400, 300}));
  const std::string before = fs::current_path();
  std::vector<std::pair<unsigned, bool>> commands;
  FileAnswer answer = typed("missing");
  answer.checks = {{1000, true}};
  answer.help = true;
  ui::test::ExpectFileDialog(file_prompt, answer);
  ui::test::ExpectPrompt(ui::test::TextContains("File not found."), ui::IDOK);
  ui::test::ExpectFileDialog(file_prompt, typed("b"));
  const auto chosen = ui::RunFileDialog(overlay_spec(f, commands));
  ASSERT_TRUE(chosen);
  EXPECT_EQ(chosen->path, f / "b.bmp");
  EXPECT_EQ(chosen->filter_index, 1u);
  EXPECT_EQ(chosen->checks.at(1000), true);
  const std::vector<std::pair<unsigned, bool>> expected = {{1000, true}, {ui::ID_HELP, true}};
  EXPECT_EQ(commands, expected);
  EXPECT_TRUE(main.IsWindowEnabled());
  EXPECT_EQ(fs::current_path(), before);

  ui::test::ExpectFileDialog(file_prompt, typed("notes", 2));
  ui::test::ExpectPrompt(ui::test::TextContains("already exists"), ui::IDYES);
  const auto saved = ui::RunFileDialog(save_spec(f));
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->path, f / "notes.txt");
  EXPECT_EQ(saved->filter_index, 2u);
}

}  // namespace
