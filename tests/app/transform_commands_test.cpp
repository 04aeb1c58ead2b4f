// The overlay's motion handed over as keyframe-data text, to the clipboard or to a file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include "app/command_ids.h"
#include "app/main_frame.h"
#include "image/bmp_codec.h"
#include "model/composition_document.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/command.h"
#include "platform/ui/desktop.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/popup_menu.h"
#include "tests/platform/ui/harness/test.h"
#include "tests/app/app_runner.h"

namespace {

using namespace app_testing;

struct TransformCommands : footage_fixture {
  // Three frames, a still overlay and a segment over them: motion to hand over.
  void load_with_motion(Tarnwick& app) const {
    load_plates(app, 3);
    write_bmp(file("still.bmp"), img::image<img::bgra>(8, 6), write_bmp32);
    ui::test::ExpectPrompt(ui::test::TextContains("Still overlay imported."), ui::IDOK);
    app.ImportOverlayFiles({file("still.bmp")});
    command(app, ID_NEW_SEGMENT);
  }
  static void put_on_clipboard(const std::string& text) {
    ASSERT_TRUE(ui::Clipboard::Open(ui::MainWindowId()));
    ui::Clipboard::Empty();
    ui::Clipboard::SetText(text);
    ui::Clipboard::Close();
  }
  // A frame whose motion mirrors the picture, which the uniform-scale export refuses.
  static void add_mirrored_frame(CompositionDocument& document) {
    ASSERT_TRUE(document.CompositionInterface().SetExportModel(ExportModel::UniformScale));
    TWSegment& segment = document.SegmentAt(0);
    Span span = segment.DataSpan();
    segment.AddFrameTransform(true, span, {0, 0, -1, 0, 0, 1});
    ui::test::Flush();  // the tracking thread's span message
    ASSERT_EQ(segment.DataSpan(), span);
  }
  static std::string keyframes(CompositionDocument& document) {
    std::ostringstream text;
    document.ExportKeyframes(text);
    return text.str();
  }
};

TEST_F(TransformCommands, CopyPutsTheKeyframeTextOnTheClipboardAndAFailedOpenChangesNothing) {
  Tarnwick app(cache);
  run_app(app, {}, [&](Tarnwick& running) {
    EXPECT_FALSE(enabled(running, ID_COPY_TRANSFORMS));
    load_with_motion(running);
    ASSERT_TRUE(enabled(running, ID_COPY_TRANSFORMS));
    EXPECT_TRUE(enabled(running, ID_EXPORT_TRANSFORMS));
    put_on_clipboard("before");
    ui::test::FailClipboard(ui::test::ClipboardStep::open);
    command(running, ID_COPY_TRANSFORMS);
    EXPECT_EQ(ui::test::ClipboardText(), "before");
    command(running, ID_COPY_TRANSFORMS);
    const std::string expected = keyframes(*running.document());
    EXPECT_NE(expected.find("Keyframe Data"), std::string::npos) << expected;
    EXPECT_EQ(ui::test::ClipboardText(), expected);
    EXPECT_FALSE(ui::test::ClipboardIsOpen());
    EXPECT_TRUE(running.operations().names().empty());
    EXPECT_TRUE(error_boxes().empty());
  });
}

// After Effects, here a scripted window of another process, comes to the front once the text
// is on the clipboard, and only then.
TEST_F(TransformCommands, CopyRaisesTheAfterEffectsWindowOnceTheTextIsOnTheClipboard) {
  ui::test::SetOtherWindows({"Mail", "Adobe After Effects"});
  const auto others = [] {
    std::vector<std::string> titles;
    for (const ui::TopLevelWindow& w : ui::EnumTopLevelWindows())
      if (w.own == 0) titles.push_back(w.title);
    return titles;
  };
  Tarnwick app(cache);
  run_app(app, {}, [&](Tarnwick& running) {
    load_with_motion(running);
    ui::test::FailClipboard(ui::test::ClipboardStep::open);
    command(running, ID_COPY_TRANSFORMS);
    EXPECT_EQ(others(), (std::vector<std::string>{"Mail", "Adobe After Effects"}));
    command(running, ID_COPY_TRANSFORMS);
    EXPECT_EQ(ui::test::ClipboardText(), keyframes(*running.document()));
    EXPECT_EQ(others(), (std::vector<std::string>{"Adobe After Effects", "Mail"}));
  });
  ui::test::SetOtherWindows({});
}

// The uniform-scale model cannot carry a mirror: the export refuses the frame before the
// clipboard is touched, and the box names the operation.
TEST_F(TransformCommands, ACopyRefusedForAMirroredFrameLeavesTheClipboardAsItWas) {
  Tarnwick app(cache);
  run_app(app, {}, [&](Tarnwick& running) {
    load_with_motion(running);
    add_mirrored_frame(*running.document());
    put_on_clipboard("before");
    ui::test::ExpectPrompt(ui::test::TextContains("Error while copying transformations into clipboard:"), ui::IDOK);
    command(running, ID_COPY_TRANSFORMS);
    EXPECT_TRUE(ui::test::AllPromptsCame());
    EXPECT_EQ(ui::test::ClipboardText(), "before");
    EXPECT_FALSE(ui::test::ClipboardIsOpen());
  });
}

TEST_F(TransformCommands, ExportWritesTheKeyframeTextToTheChosenFile) {
  Tarnwick app(cache);
  run_app(app, {}, [&](Tarnwick& running) {
    load_with_motion(running);
    ui::test::FileAnswer answer;
    answer.name = file("motion");
    ui::test::ExpectFileDialog(ui::test::CaptionIs("Export Transformations"), answer);
    command(running, ID_EXPORT_TRANSFORMS);
    std::ifstream in(file("motion.txt"), std::ios::binary);
    std::ostringstream written;
    written << in.rdbuf();
    EXPECT_EQ(written.str(), keyframes(*running.document()));
    EXPECT_TRUE(running.operations().names().empty());
  });
}

// The text is built whole before the file is replaced: a refused frame leaves the old file.
TEST_F(TransformCommands, AnExportRefusedForAMirroredFrameLeavesTheOldFileByteForByte) {
  const std::string old_text = "old keyframes\r\n\0kept";
  std::ofstream(file("motion.txt"), std::ios::binary).write(old_text.data(), static_cast<std::streamsize>(old_text.size()));
  Tarnwick app(cache);
  run_app(app, {}, [&](Tarnwick& running) {
    load_with_motion(running);
    add_mirrored_frame(*running.document());
    ui::test::FileAnswer answer;
    answer.name = file("motion.txt");
    ui::test::ExpectFileDialog(ui::test::CaptionIs("Export Transformations"), answer);
    ui::test::ExpectPrompt(ui::test::TextContains("Do you want to replace it?"), ui::IDYES);
    ui::test::ExpectPrompt(ui::test::TextContains("Error while exporting transformations:"), ui::IDOK);
    command(running, ID_EXPORT_TRANSFORMS);
    EXPECT_TRUE(ui::test::AllPromptsCame());
    EXPECT_TRUE(running.operations().names().empty());
  });
  std::ifstream in(file("motion.txt"), std::ios::binary);
  std::ostringstream kept;
  kept << in.rdbuf();
  EXPECT_EQ(kept.str(), old_text);
}

// Running as root defeats a read-only folder, and the dialog itself refuses a path through a
// regular file; /sys exists but takes no new file even from root. The box names the operation,
// nothing is written, the stack is empty again and the document is as it was.
TEST_F(TransformCommands, AnExportIntoAnUnwritableFolderReportsAndWritesNothing) {
  Tarnwick app(cache);
  run_app(app, {}, [&](Tarnwick& running) {
    load_with_motion(running);
    const bool modified = running.document()->IsModified();
    const std::string target = "/sys/tw-export-" + std::to_string(::getpid()) + ".txt";
    ui::test::FileAnswer answer;
    answer.name = target;
    ui::test::ExpectFileDialog(ui::test::CaptionIs("Export Transformations"), answer);
    ui::test::ExpectPrompt(ui::test::TextContains("Error while exporting transformations:"), ui::IDOK);
    command(running, ID_EXPORT_TRANSFORMS);
    EXPECT_TRUE(ui::test::AllPromptsCame());
    EXPECT_TRUE(running.operations().names().empty());
    EXPECT_EQ(running.document()->IsModified(), modified);
    EXPECT_FALSE(std::filesystem::exists(target));
  });
}

}  // namespace
