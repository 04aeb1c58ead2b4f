// The File and Edit commands that open, save and close projects and load footage, run in the
// started application with scripted dialogs and boxes.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>

#include "app/command_ids.h"
#include "app/main_frame.h"
#include "app/resources/app_resources.h"
#include "image/bmp_codec.h"
#include "interchange/sleeper_requests.h"
#include "model/action.h"
#include "model/segment_processor.h"
#include "platform/ui/command.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/popup_menu.h"
#include "tests/platform/ui/harness/test.h"
#include "tests/app/app_runner.h"

namespace {

using namespace app_testing;
using ui::test::CaptionIs;
using ui::test::FileAnswer;
using ui::test::TextContains;

// A processor that tracks until it is told to stop.
class held_processor final : public SegmentProcessor {
 public:
  held_processor() { previous_ = SetSegmentProcessor(this); }
  ~held_processor() override { SetSegmentProcessor(previous_); }
  void Queue(TWSegment&) override {}
  void Remove(TWSegment&) override {}
  void StopAll() override {}
  void CancelAll() override {
    ++cancels;
    idle_.set();
  }
  win32::event& IdleEvent() override { return idle_; }
  void Busy() { idle_.reset(); }

  int cancels = 0;

 private:
  win32::event idle_{true, true};
  SegmentProcessor* previous_ = nullptr;
};

struct ProjectCommands : footage_fixture {
  // `count` frames "<stem>0001.bmp"...; answers the first.
  std::string series(const std::string& stem, int count, int width = 8, int height = 6, img::bgra colour = {}) const {
    img::image<img::bgra> image(static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height));
    for (std::uint32_t y = 0; y < image.height; ++y)
      for (std::uint32_t x = 0; x < image.width; ++x) image.rows[y][x] = colour;
    for (int i = count; i >= 1; --i) {
      char number[8];
      std::snprintf(number, sizeof number, "%04d", i);
      write_bmp(file(stem + number + ".bmp"), image, write_bmp32);
    }
    return file(stem + "0001.bmp");
  }

  // Run at once, not through the loop: what escapes the handler reaches the test.
  static void dispatch(Tarnwick& app, unsigned id) {
    ui::DispatchCommand(*app.GetMainFrame(), id, ui::CommandSource::menu);
  }
  static std::string title(Tarnwick& app) { return app.GetMainFrame()->GetWindowText(); }

  held_processor processor;
};

TEST_F(ProjectCommands, CloseAsksWhatItMustAndKeepsTheProjectUnlessItWasSavedOrGivenUp) {
  const std::string first = series("plate", 3);
  const std::string saved = file("saved.twp");
  const struct {
    const char* name;
    bool busy, modified, saved_before;
    std::vector<std::pair<const char*, int>> answers;
    std::optional<FileAnswer> save_as;  // asked when the save question's Yes needs a name
    bool cancels, writes_file, closes;
  } cases[] = {
      {"unmodified", false, false, true, {}, std::nullopt, false, false, true},
      {"busy, OK", true, false, true, {{"Close anyway?", ui::IDOK}}, std::nullopt, true, false, true},
      {"busy, Cancel", true, false, true, {{"Close anyway?", ui::IDCANCEL}}, std::nullopt, false, false, false},
      {"busy, OK, then Cancel", true, true, true, {{"Close anyway?", ui::IDOK}, {"save the changes?", ui::IDCANCEL}},
       std::nullopt, true, false, false},
      {"modified, No", false, true, true, {{"save the changes?", ui::IDNO}}, std::nullopt, false, false, true},
      {"modified, Yes", false, true, true, {{"save the changes?", ui::IDYES}}, std::nullopt, false, true, true},
      {"never saved, Yes, Save As cancelled", false, true, false, {{"save the changes?", ui::IDYES}},
       std::optional<FileAnswer>{}, false, false, false},
      {"never saved, Yes, Save As", false, true, false, {{"save the changes?", ui::IDYES}}, named(saved), false,
       true, true},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    ui::test::Reset();
    std::filesystem::remove(saved);
    processor.cancels = 0;
    Tarnwick app(cache);
    run_app(app, {}, [&](Tarnwick& running) {
      CompositionDocument& document = *running.document();
      running.LoadSequence(first);
      if (k.saved_before) {
        // The file is gone again, so that only the close's own save can write it.
        document.Save(saved);
        std::filesystem::remove(saved);
        if (k.modified) document.UndoQueue().MarkModified();
      }
      if (!k.modified) document.UndoQueue().SetSavePoint();
      if (k.busy) processor.Busy();
      for (const auto& [text, answer] : k.answers) ui::test::ExpectPrompt(TextContains(text), answer);
      if (!k.saved_before && k.answers.size() == 1 && k.answers[0].second == ui::IDYES)
        ui::test::ExpectFileDialog(CaptionIs("Save Project As"), k.save_as);
      dispatch(running, ID_FILE_CLOSE);
      EXPECT_TRUE(ui::test::AllPromptsCame());
      EXPECT_EQ(processor.cancels, k.cancels ? 1 : 0);
      EXPECT_EQ(std::filesystem::exists(saved), k.writes_file);
      EXPECT_EQ(document.FrameCount(), k.closes ? 0 : 3);
      if (!k.closes) {
        EXPECT_EQ(document.IsModified(), k.modified);
      }
      processor.CancelAll();
    });
  }
}

// Every way that replaces or ends the project stops where the close does when the work was not saved.
TEST_F(ProjectCommands, ACloseThatKeepsTheProjectStopsWhatFollowsIt) {
  const std::string first = series("plate", 3);
  const std::string other = series("other", 2);
  std::ofstream(file("other.twp")) << "<Tarnwick/>";
  const struct {
    const char* name;
    std::function<void(Tarnwick&)> run;
  } ways[] = {
      {"Close Project", [](Tarnwick& app) { dispatch(app, ID_FILE_CLOSE); }},
      {"the close box", [](Tarnwick& app) { app.GetMainFrame()->SendMessage(ui::WM_CLOSE); }},
      {"Exit", [](Tarnwick& app) { command(app, ui::ID_APP_EXIT); }},
      {"New Project", [](Tarnwick& app) { dispatch(app, ID_FILE_NEW); }},
      {"Open",
       [this](Tarnwick& app) {
         ui::test::ExpectFileDialog(CaptionIs("Open Project"), named(file("other.twp")));
         dispatch(app, ID_FILE_OPEN);
       }},
      {"an underlay receipt",
       [&](Tarnwick& app) { app.NewProjectFromReceipt({other}, 25, PixelAspectRatio{}, 1); }},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.name);
    ui::test::Reset();
    Tarnwick app(cache);
    run_app(app, {}, [&](Tarnwick& running) {
      running.LoadSequence(first);
      ui::test::ExpectPrompt(TextContains("save the changes?"), ui::IDYES);
      ui::test::ExpectFileDialog(CaptionIs("Save Project As"), std::optional<FileAnswer>{});
      way.run(running);
      ui::test::Flush();
      EXPECT_TRUE(ui::test::AllPromptsCame());
      EXPECT_TRUE(running.GetMainFrame()->exists());
      EXPECT_EQ(running.document()->FrameFiles().front(), first);
      EXPECT_TRUE(running.document()->IsModified());
      EXPECT_TRUE(running.operations().names().empty());
    });
  }
}

TEST_F(ProjectCommands, ASequenceBecomesAProjectThatIsSavedClosedAndOpenedAgainFromTheMenus) {
  const std::string first = series("plate", 3, 8, 6, {255, 0, 0, 255});
  Tarnwick app(cache);
  run_app(app, {}, [&](Tarnwick& running) {
    CompositionDocument& document = *running.document();
    ui::test::ExpectFileDialog(CaptionIs("Open Sequence"), named(first));
    dispatch(running, ID_FILE_NEW);
    ASSERT_EQ(document.FrameCount(), 3);
    EXPECT_EQ(title(running), "(Untitled) * - Tarnwick");
    EXPECT_EQ(view_centre(running.GetMainFrame()->view()), (std::array<int, 3>{0, 0, 255})) << "the first frame";

    ui::test::ExpectFileDialog(CaptionIs("Save Project As"), named(file("road")));
    dispatch(running, ID_FILE_SAVE_AS);
    EXPECT_EQ(document.ProjectPath(), file("road.twp"));
    EXPECT_EQ(title(running), "road - Tarnwick");
    EXPECT_EQ(std::system(("xmllint --noout '" + file("road.twp") + "'").c_str()), 0);

    dispatch(running, ID_FILE_CLOSE);
    EXPECT_EQ(document.FrameCount(), 0);
    EXPECT_EQ(title(running), "Tarnwick");

    ui::test::ExpectFileDialog(CaptionIs("Open Project"), named(file("road.twp")));
    dispatch(running, ID_FILE_OPEN);
    EXPECT_EQ(document.FrameFiles().front(), first);
    EXPECT_EQ(title(running), "road - Tarnwick");
    EXPECT_TRUE(ui::test::AllPromptsCame());
    EXPECT_TRUE(error_boxes().empty());
  });
}

// The view held the first sequence's frame 0 when it closed; the second one's frame 0 is another
// picture, composed afresh.
TEST_F(ProjectCommands, AfterClosingOneSequenceAndOpeningAnotherOnlyTheSecondsFramesShow) {
  const std::string red = series("red", 3, 8, 6, {0, 0, 255, 255});
  const std::string green = series("green", 3, 8, 6, {0, 255, 0, 255});
  const std::array<int, 3> red_rgb{255, 0, 0}, green_rgb{0, 255, 0};
  Tarnwick app(cache);
  run_app(app, {}, [&](Tarnwick& running) {
    TWView& view = running.GetMainFrame()->view();
    running.LoadSequence(red);
    ASSERT_EQ(view_centre(view), red_rgb);
    running.document()->UndoQueue().SetSavePoint();
    dispatch(running, ID_FILE_CLOSE);
    ASSERT_EQ(running.document()->FrameCount(), 0);
    EXPECT_NE(view_centre(view), red_rgb) << "closed";
    ui::test::ExpectFileDialog(CaptionIs("Open Sequence"), named(green));
    dispatch(running, ID_FILE_NEW);
    ASSERT_EQ(running.document()->FrameFiles().front(), green);
    // Painted at once, before the new frame may be composed: the background or the new frame.
    view.Invalidate();
    const gdi::surface at_once = ui::test::Snapshot(view.id());
    const gdi::surface_pixel centre = at_once.pixel(at_once.width() / 2, at_once.height() / 2);
    EXPECT_NE((std::array<int, 3>{centre.r, centre.g, centre.b}), red_rgb) << "opened";
    EXPECT_EQ(view_centre(view), green_rgb);
    EXPECT_TRUE(ui::test::AllPromptsCame());
  });
}

TEST_F(ProjectCommands, TheRecentFilesKeepFourNewestFirstInTheHiveAndTheMenu) {
  const std::string first = series("plate", 3);
  Tarnwick app(cache);
  run_app(app, {}, [&](Tarnwick& running) {
    running.LoadSequence(first);
    for (const std::string name : {"a", "b", "c", "d", "e", "c"}) {
      if (std::filesystem::exists(file(name + ".twp")))
        ui::test::ExpectPrompt(TextContains("Do you want to replace it?"), ui::IDYES);
      ui::test::ExpectFileDialog(CaptionIs("Save Project As"), named(file(name)));
      dispatch(running, ID_FILE_SAVE_AS);
    }
    const std::vector<std::string> expected{file("c.twp"), file("e.twp"), file("d.twp"), file("b.twp")};
    EXPECT_EQ(running.recent_files()->entries(), expected);
    const std::string hive = registry_folder::text(win32::current_user());
    for (int i = 0; i < 4; ++i)
      EXPECT_NE(hive.find("\"File" + std::to_string(i + 1) + "\"=\"" + expected[i] + "\""), std::string::npos) << hive;
    ui::Menu& file_menu = *app::PopupAt(running.GetMainFrame()->GetMenu(), app::MenuPlaces().file);
    const int count = file_menu.GetMenuItemCount();
    EXPECT_EQ(file_menu.GetMenuItemID(count - 1), static_cast<int>(ui::ID_APP_EXIT));
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(file_menu.GetMenuItemID(count - 6 + i), static_cast<int>(ID_RECENT_FILE_FIRST) + i);
      EXPECT_EQ(file_menu.GetMenuString(count - 6 + i), "&" + std::to_string(i + 1) + " " + expected[i]);
    }
  });
}

TEST_F(ProjectCommands, ARecentFileLeavesTheListWhenTheCloseIsCancelledAndStaysWhenItsOpenFails) {
  const std::string first = series("plate", 3);
  std::ofstream(file("broken.twp")) << "<Tarnwick/>";
  Tarnwick app(cache);
  run_app(app, {}, [&](Tarnwick& running) {
    running.LoadSequence(first);
    for (const char* name : {"kept", "dropped"}) {
      ui::test::ExpectFileDialog(CaptionIs("Save Project As"), named(file(name)));
      dispatch(running, ID_FILE_SAVE_AS);
    }
    running.document()->Execute(new touch);
    ui::test::ExpectPrompt(TextContains("save the changes?"), ui::IDCANCEL);
    dispatch(running, ID_RECENT_FILE_FIRST);  // "dropped", the newest
    EXPECT_EQ(running.recent_files()->entries(), std::vector<std::string>{file("kept.twp")});
    EXPECT_EQ(running.document()->ProjectPath(), file("dropped.twp"));

    running.document()->Reset();
    std::filesystem::copy_file(file("broken.twp"), file("kept.twp"), std::filesystem::copy_options::overwrite_existing);
    ui::test::ExpectPrompt(TextContains("Error while opening project:\n"), ui::IDOK);
    command(running, ID_RECENT_FILE_FIRST);
    EXPECT_EQ(running.recent_files()->entries(), std::vector<std::string>{file("kept.twp")});
    EXPECT_EQ(running.document()->FrameCount(), 0);
    EXPECT_TRUE(running.operations().names().empty());
  });
}

TEST_F(ProjectCommands, ImportOverlayLoadsAStillOrASeriesAndPopsItsNameOnEveryWayOut) {
  const std::string first = series("plate", 3);
  const std::string overlay = series("over", 120);
  const std::string large = series("large", 1, 16, 12);
  std::ofstream(file("junk.bmp")) << "not an image";
  const struct {
    const char* name;
    std::string path;
    bool force_static;
    int size_answer;  // 0: not asked
    std::string box;  // the information or error box
    std::size_t files;
  } cases[] = {
      {"a still", overlay, true, 0, "Still overlay imported.", 1},
      {"a series", overlay, false, 0, "Overlay sequence of 120 frames imported.", 120},
      {"another size, Cancel", large, true, ui::IDCANCEL, "", 0},
      {"another size, OK", large, true, ui::IDOK, "Still overlay imported.", 1},
      {"unreadable", file("junk.bmp"), true, 0,
       "Error while importing overlay:\ncould not read file: " + file("junk.bmp") + ".", 0},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    ui::test::Reset();
    Tarnwick app(cache);
    run_app(app, {}, [&](Tarnwick& running) {
      running.LoadSequence(first);
      FileAnswer answer = named(k.path);
      answer.checks[app::IDC_FORCE_STATIC_OVERLAY] = k.force_static;
      ui::test::ExpectFileDialog(CaptionIs("Import Overlay"), answer);
      if (k.size_answer != 0) ui::test::ExpectPrompt(TextContains("Dimensions of the overlay differ"), k.size_answer);
      if (!k.box.empty()) ui::test::ExpectPrompt(TextContains(k.box), ui::IDOK);
      command(running, ID_IMPORT_OVERLAY);
      EXPECT_TRUE(ui::test::AllPromptsCame());
      EXPECT_EQ(running.document()->Overlay().frameFiles.size(), k.files);
      EXPECT_TRUE(running.operations().names().empty());
    });
  }
}

TEST_F(ProjectCommands, UndoAndRedoNameTheirActionWithTheShortcutOnTheMenuOnly) {
  const std::string first = series("plate", 3);
  Tarnwick app(cache);
  run_app(app, {}, [&](Tarnwick& running) {
    running.LoadSequence(first);
    const auto shown = [&](unsigned id, bool on_menu) {
      menu_item item(id);
      ui::CmdUI button(id);
      ui::CmdUI& element = on_menu ? static_cast<ui::CmdUI&>(item) : button;
      element.DoUpdate(*running.GetMainFrame(), true);
      return std::pair{element.enabled(), element.text().value_or("")};
    };
    const auto expect = [&](const char* step, std::pair<bool, std::string> undo_menu, std::string undo_button,
                            std::pair<bool, std::string> redo_menu, std::string redo_button) {
      SCOPED_TRACE(step);
      EXPECT_EQ(shown(ID_EDIT_UNDO, true), undo_menu);
      EXPECT_EQ(shown(ID_EDIT_UNDO, false), (std::pair{undo_menu.first, undo_button}));
      EXPECT_EQ(shown(ID_EDIT_REDO, true), redo_menu);
      EXPECT_EQ(shown(ID_EDIT_REDO, false), (std::pair{redo_menu.first, redo_button}));
    };
    expect("nothing done", {false, "Undo\tCtrl+Z"}, "Undo", {false, "Redo\tCtrl+Shift+Z"}, "Redo");
    running.document()->Execute(new touch);
    expect("done", {true, "Undo Touch\tCtrl+Z"}, "Undo Touch", {false, "Redo\tCtrl+Shift+Z"}, "Redo");
    dispatch(running, ID_EDIT_UNDO);
    expect("undone", {false, "Undo\tCtrl+Z"}, "Undo", {true, "Redo Touch\tCtrl+Shift+Z"}, "Redo Touch");
    dispatch(running, ID_EDIT_REDO);
    expect("redone", {true, "Undo Touch\tCtrl+Z"}, "Undo Touch", {false, "Redo\tCtrl+Shift+Z"}, "Redo");
  });
}

TEST_F(ProjectCommands, TheStartPathOpensAProjectWhateverTheCaseOfItsExtensionAndElseLoadsTheSeries) {
  const std::string first = series("plate", 3);
  const std::string second = file("plate0002.bmp");
  {
    Tarnwick app(cache);
    run_app(app, {second}, [&](Tarnwick& running) {
      EXPECT_EQ(running.document()->FrameFiles().front(), first);
      EXPECT_EQ(running.document()->FrameCount(), 3);
      ui::test::ExpectFileDialog(CaptionIs("Save Project As"), named(file("SHOT.TWP")));
      dispatch(running, ID_FILE_SAVE_AS);
    });
  }
  Tarnwick app(cache);
  run_app(app, {file("SHOT.TWP")}, [&](Tarnwick& running) {
    EXPECT_EQ(running.document()->ProjectPath(), file("SHOT.TWP"));
    EXPECT_EQ(running.document()->FrameCount(), 3);
  });
  EXPECT_TRUE(error_boxes().empty());
}

// Footage from After Effects, posted by the pipe server: taken only when the application can take
// it when the message runs.
TEST_F(ProjectCommands, ReceivedFootageOpensAProjectOrAnOverlayUnlessTrackingStartedMeanwhile) {
  const std::string plate = series("plate", 3), overlay = series("over", 2);
  const struct {
    const char* name;
    MessageType type;
    bool project_open, busy;
    int frames;  // afterwards
    std::size_t overlay_files;
  } cases[] = {
      {"underlay", MessageType::Underlay, false, false, 3, 0},
      {"underlay while tracking", MessageType::Underlay, false, true, 0, 0},
      {"overlay", MessageType::Overlay, true, false, 2, 2},
      {"overlay without a project", MessageType::Overlay, false, false, 0, 0},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    ui::test::Reset();
    Tarnwick app(cache);
    run_app(app, {}, [&](Tarnwick& running) {
      if (k.project_open) running.LoadSequence(file("over0001.bmp"));
      running.document()->UndoQueue().SetSavePoint();
      if (k.busy) processor.Busy();
      auto* receipt = new ImageSequenceReceipt(running, k.type);
      receipt->payload.own_files = {plate, file("plate0002.bmp"), file("plate0003.bmp")};
      if (k.type == MessageType::Overlay) receipt->payload.own_files = {overlay, file("over0002.bmp")};
      receipt->payload.frame_rate = 25;
      receipt->payload.start_frame = 7;
      if (k.overlay_files > 0) ui::test::ExpectPrompt(TextContains("Overlay sequence of 2 frames imported."), ui::IDOK);
      PostToMainWindow(receipt);
      ui::test::Flush();
      EXPECT_TRUE(ui::test::AllPromptsCame());
      EXPECT_EQ(running.document()->FrameCount(), k.frames);
      EXPECT_EQ(running.document()->Overlay().frameFiles.size(), k.overlay_files);
      if (k.type == MessageType::Underlay && k.frames > 0) {
        EXPECT_EQ(running.document()->Framerate(), 25u);
        EXPECT_EQ(running.document()->StartFrame(), 7);
      }
      processor.CancelAll();
    });
  }
}

// A name typed without a folder lands beside the footage until the project is saved, then
// beside the project: the dialogs open there, not in the working folder.
TEST_F(ProjectCommands, FileDialogsOpenInTheProjectsFolderElseTheFootages) {
  Tarnwick app(cache);
  run_app(app, {}, [&](Tarnwick& running) {
    load_plates(running, 2);
    command(running, ID_NEW_SEGMENT);
    const std::string projects = registry.path() + "/projects";
    std::filesystem::create_directories(projects);
    const struct {
      unsigned command;
      const char* caption;
      const char* typed;
      std::string lands;
    } steps[] = {
        {ID_EXPORT_MASK, "Export Mask", "first.bmp", file("first.bmp")},
        {ID_FILE_SAVE_AS, "Save Project As", "../projects/shot.twp", projects + "/shot.twp"},
        {ID_EXPORT_MASK, "Export Mask", "second.bmp", projects + "/second.bmp"},
        {ID_FILE_SAVE_AS, "Save Project As", "again.twp", projects + "/again.twp"},
    };
    for (const auto& step : steps) {
      SCOPED_TRACE(step.typed);
      ui::test::ExpectFileDialog(CaptionIs(step.caption), named(step.typed));
      command(running, step.command);
      EXPECT_TRUE(ui::test::AllPromptsCame());
      EXPECT_TRUE(std::filesystem::exists(step.lands));
    }
  });
}

}  // namespace
