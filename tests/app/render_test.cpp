// File > Render in the started application: the output dialog's rules, the frames written as the
// view composes them, the progress dialog and every way a rendering ends.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <mutex>
#include <set>

#include "app/command_ids.h"
#include "app/main_frame.h"
#include "app/profile.h"
#include "app/render/render_display_state.h"
#include "app/render/render_progress_dlg.h"
#include "app/view/tw_view.h"
#include "image/bmp_codec.h"
#include "image/image_chains.h"
#include "model/composition_document.h"
#include "platform/ui/command.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/input.h"
#include "platform/ui/popup_menu.h"
#include "tests/platform/ui/harness/test.h"
#include "tests/app/app_runner.h"
#include "tests/image/ffmpeg_tools.h"
#include "tests/image/pillow.h"
#include "tests/platform/ui/cancel_presses.h"

namespace {

using namespace app_testing;
using testing_support::compare_pictures;
using testing_support::pillow_decode;
using ui::test::CaptionIs;
using ui::test::FileAnswer;
using ui::test::TextContains;
using ui::test::TextIs;

constexpr int frame_count = 16;
constexpr std::uint32_t width = 8, height = 6;
const char* const output_title = "Choose Directory for Output Sequence";
const char* const success = "Rendering completed successfully.";
const char* const interrupted = "Rendering interrupted by user.";

// Every pixel of every frame differs from its neighbours' and from the other frames', so that
// a frame written in the wrong place, order or row shows.
img::image<img::bgra> source_frame(int frame) {
  img::image<img::bgra> image(width, height);
  for (std::uint32_t y = 0; y < height; ++y)
    for (std::uint32_t x = 0; x < width; ++x)
      image.rows[y][x] = img::bgra{static_cast<std::uint8_t>(x * 30), static_cast<std::uint8_t>(y * 40),
                                   static_cast<std::uint8_t>(frame * 15), 255};
  return image;
}

struct Rendering : app_fixture {
  const Profile profile{"Ombrecht", "Tarnwick"};
  std::mutex gate_lock;
  std::map<std::string, int> reads;  // of each source frame: each composed frame reads its own once
  // Run on the composing thread as the frame of that file is read.
  std::string on_load_path;
  std::function<void()> on_load;
  std::string gate_path;
  std::function<void()> gate_work;
  ui::window_id gate_window = 0;
  // Source frames are read as usual; the one the gate names runs the gate's work on the UI
  // thread first, while the view's composing waits: the user's hand at a known frame.
  ImageCache gated_cache{[this](const std::string& path, img::image<img::bgra>& image) {
                           ImageReaderChain().Read(path, image);
                           std::function<void()> work;
                           {
                             std::lock_guard guard(gate_lock);
                             ++reads[path];
                             if (path == on_load_path && on_load) std::exchange(on_load, nullptr)();
                             if (path != gate_path) return;
                             work = std::move(gate_work);
                             gate_path.clear();
                           }
                           std::promise<void> ran;
                           std::future<void> done = ran.get_future();
                           if (!ui::PostTask(gate_window, [&] {
                                 work();
                                 ran.set_value();
                               }))
                             return;
                           done.wait();
                         },
                         [] { return memory; }};

  Rendering() {
    std::filesystem::create_directories(shots());
    std::filesystem::create_directories(output());
    for (int f = 0; f < frame_count; ++f) write_bmp(source(f), source_frame(f), write_bmp32);
  }
  [[nodiscard]] std::string shots() const { return registry.path() + "/shots"; }
  [[nodiscard]] std::string output() const { return registry.path() + "/out"; }
  [[nodiscard]] std::string source(int frame) const {
    char name[32];
    std::snprintf(name, sizeof name, "/plate%04d.bmp", frame);
    return shots() + name;
  }
  [[nodiscard]] std::string rendered(int frame, const std::string& extension) const {
    char name[32];
    std::snprintf(name, sizeof name, "/plate%04d.", frame);
    return output() + name + extension;
  }
  // Between the cases of a table: no prompts scripted, nothing in the output folder.
  void new_case() const {
    ui::test::Reset();
    for (const auto& entry : std::filesystem::directory_iterator(output())) std::filesystem::remove(entry.path());
  }
  [[nodiscard]] std::size_t files_written() const {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(output())) ++count;
    return count;
  }

  // The compressor the AVI menu opens when it is built, as a user chose it in an earlier run.
  void set_coder(const std::string& code) const { profile.WriteString("Preferences", "AviCoder", code); }
  void set_format(const std::string& format, bool alpha = true, int field = 0) const {
    profile.WriteString("Preferences", "RenderingFormat", format);
    profile.WriteInt("Preferences", "RenderingAlpha", alpha ? 1 : 0);
    profile.WriteInt("Preferences", "RenderingField", static_cast<std::uint32_t>(field));
  }
  // Starts the application on the frames with the work area [first, last), runs `work`.
  void run(int first, int last, const std::function<void(Tarnwick&, CompositionDocument&, TWView&)>& work) {
    gated_cache.Purge();  // each run composes afresh
    {
      std::lock_guard guard(gate_lock);
      reads.clear();
    }
    Tarnwick app(gated_cache);
    run_app(app, {}, [&](Tarnwick& running) {
      running.LoadSequence(source(0));
      CompositionDocument& document = *running.document();
      document.SetWorkArea(first, last);
      work(running, document, running.GetMainFrame()->view());
    });
  }
  // The Merger's box for a missing source, shown again for each attempt to compose the frame
  // (a repaint while a box shows asks again): once at least.
  void expect_composing_failures(const std::string& file) {
    composing_failure_ = file;
    for (int attempt = 0; attempt < 4; ++attempt) ui::test::ExpectPrompt(TextContains(file), ui::IDOK);
  }
  // The boxes after the first of the Merger's, its repeats left out, each cut at its second line.
  std::vector<std::string> boxes_after_composing_failures() const {
    std::vector<std::string> texts;
    bool failed = false;
    for (const ui::test::Prompt& p : ui::test::PromptHistory()) {
      const bool merger_box = p.text.find(composing_failure_) != std::string::npos && p.icon == ui::BoxIcon::warning;
      failed |= merger_box;
      if (failed && !merger_box && p.kind == ui::test::PromptKind::message_box)
        texts.push_back(p.text.substr(0, p.text.find(':', p.text.find('\n'))));
    }
    EXPECT_TRUE(failed) << "the Merger's box came";
    return texts;
  }
  std::string composing_failure_;

  // Runs `work` on the UI thread while the frame of that file is being composed.
  void at_load(int frame, std::function<void()> work) {
    std::lock_guard guard(gate_lock);
    gate_path = source(frame);
    gate_work = std::move(work);
    gate_window = ui::MainWindowId();
  }
  // Runs `work` on the composing thread as the frame of that file is read.
  void while_composing(int frame, std::function<void()> work) {
    std::lock_guard guard(gate_lock);
    on_load_path = source(frame);
    on_load = std::move(work);
  }
  // Source frames of [first, last) read so far.
  [[nodiscard]] int frames_read(int first, int last) {
    std::lock_guard guard(gate_lock);
    int count = 0;
    for (int f = first; f < last; ++f) count += reads[source(f)];
    return count;
  }
  // Renders through the command to the file the user names, which succeeds.
  static void render_to(Tarnwick& app, unsigned id, const std::string& path) {
    ui::test::ExpectFileDialog(CaptionIs(output_title), named(path));
    ui::test::ExpectPrompt(TextIs(success), ui::IDOK);
    command(app, id);
    EXPECT_TRUE(ui::test::AllPromptsCame());
  }

  // The frames as the view composes them for rendering, composed afresh by a cache of their own.
  std::vector<img::image<img::bgra>> composed(TWView& view, CompositionDocument& document, bool overlay_only,
                                              int first, int last) {
    ImageCache own{{}, [] { return memory; }};
    RenderDisplayState state(view, document);
    state.Enter(overlay_only);
    std::vector<img::image<img::bgra>> frames;
    for (int f = first; f < last; ++f) {
      CacheRef entry;
      const std::atomic<bool> never{false};
      own.GetComposedRef(entry, never, view.BuildRequest(f), false);
      frames.emplace_back().assign(entry->image);
    }
    state.Restore();
    return frames;
  }
};

TEST_F(Rendering, TheOutputDialogAcceptsOnlyAnAviOrTheProposedNameInAFormatTheWritersServe) {
  const struct {
    const char* name;
    const char* format;
    std::vector<std::string> typed;       // answers in turn; the last empty one cancels
    std::vector<std::string> boxes;       // the warnings between them
    unsigned filter;                      // the filter preselected
    std::vector<std::string> written;     // files in the output folder afterwards
  } cases[] = {
      {"the proposal", "bmp", {"plate0010.bmp"}, {}, 1, {"plate0010.bmp", "plate0011.bmp"}},
      {"the proposal in another case", "bmp", {"PLATE0010.BMP"}, {}, 1, {"plate0010.BMP", "plate0011.BMP"}},
      {"another served format, for this rendering", "tga", {"plate0010.png"}, {}, 1, {"plate0010.png", "plate0011.png"}},
      {"an AVI under any name", "avi", {""}, {}, 2, {}},
      {"another name", "bmp", {"shot.bmp", ""}, {"Change of file name is prohibited,\nyou should point out output directory only."}, 1, {}},
      {"an unsupported format", "bmp", {"plate0010.xyz", ""}, {"Entered format (file extension) is not supported."}, 1, {}},
      {"Cancel", "bmp", {""}, {}, 1, {}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    new_case();
    set_format(k.format, false);
    run(10, 12, [&](Tarnwick& app, CompositionDocument& document, TWView& view) {
      document.SetShownFrame(3, true);
      const DisplayStyle before = view.Style();
      std::vector<unsigned> filters;
      std::vector<std::string> proposals;
      for (const std::string& typed : k.typed) {
        ui::test::ExpectFileDialog(CaptionIs(output_title), [&, typed](const ui::test::Prompt& p) -> std::optional<FileAnswer> {
          filters.push_back(p.file->filter_index);
          proposals.push_back(p.file->initial_path + " " + p.file->default_extension);
          if (typed.empty()) return std::nullopt;
          return named(output() + "/" + typed);
        });
      }
      for (const std::string& text : k.boxes) ui::test::ExpectPrompt(TextIs(text), ui::IDOK);
      if (!k.written.empty()) ui::test::ExpectPrompt(TextIs(success), ui::IDOK);
      command(app, ID_RENDER_COMPOSITION);
      EXPECT_TRUE(ui::test::AllPromptsCame());
      const std::string proposal = std::string("plate0010.") + k.format + " " + k.format;
      EXPECT_EQ(proposals, std::vector<std::string>(k.typed.size(), proposal)) << "the same proposal every time";
      EXPECT_EQ(filters, std::vector<unsigned>(k.typed.size(), k.filter));
      for (const std::string& name : k.written) EXPECT_TRUE(std::filesystem::exists(output() + "/" + name)) << name;
      EXPECT_EQ(files_written(), k.written.size());
      EXPECT_TRUE(app.operations().names().empty());
      EXPECT_EQ(document.ShownFrame(), 3);
      EXPECT_EQ(view.Style().Mask, before.Mask);
      EXPECT_EQ(view.Style().OverlayOpacity, before.OverlayOpacity);
      EXPECT_EQ(app.preferences().rendering_format, k.format) << "the default format stays";
    });
  }
}

TEST_F(Rendering, CancelAtTheRangeWarningChangesNothing) {
  set_format("bmp");
  run(10, 13, [&](Tarnwick& app, CompositionDocument& document, TWView& view) {
    ASSERT_TRUE(document.CompositionInterface().CreateSegment(11, false));
    document.SegmentAt(0).SetQueued(SegmentState::Queued);
    ASSERT_TRUE(document.RenderRangeHitsProcessing());
    view.SetPlayMode(TWView::Forward);
    ui::test::ExpectPrompt(TextContains("Rendering range intersect segments that are being processed."), ui::IDCANCEL);
    command(app, ID_RENDER_COMPOSITION);
    EXPECT_TRUE(ui::test::AllPromptsCame()) << "and no output dialog";
    EXPECT_EQ(view.GetPlayMode(), TWView::Forward);
    EXPECT_TRUE(app.operations().names().empty());
    EXPECT_EQ(files_written(), 0u);
    view.SetPlayMode(TWView::Stopped);
    document.SegmentAt(0).SetQueued(SegmentState::Idle);
  });
}

// Pillow reads what was written; the pixels are those the compositor makes of the requests.
TEST_F(Rendering, AnImageSequenceIsNamedAfterTheSourceFramesWithTheComposedPixels) {
  for (const bool alpha : {true, false}) {
    SCOPED_TRACE(alpha ? "alpha" : "no alpha");
    new_case();
    set_format("png", alpha);
    run(10, 13, [&](Tarnwick& app, CompositionDocument& document, TWView& view) {
      const auto expected = composed(view, document, false, 10, 13);
      render_to(app, ID_RENDER_COMPOSITION, output() + "/plate0010.png");
      EXPECT_EQ(files_written(), 3u);
      for (int f = 10; f < 13; ++f) {
        const auto picture = pillow_decode(rendered(f, "png"));
        ASSERT_TRUE(picture) << f;
        EXPECT_EQ(compare_pictures(expected[static_cast<std::size_t>(f - 10)], *picture, alpha), "") << f;
        if (!alpha) {
          EXPECT_EQ(picture->at(0, 0).a, 255) << "no alpha channel written";
        }
      }
    });
  }
}

// A logo with a clear margin, drawn by Pillow, over the opaque plate at the default opacity of
// 100 %: a host compositing the rendered frames must find no hole in the plate.
TEST_F(Rendering, AnOverlaysClearMarginAtFullOpacityKeepsThePlateOpaque) {
  set_format("png", true);
  const std::string logo = shots() + "/logo.png";
  ASSERT_TRUE(testing_support::run_pillow_script(
      "import sys\nfrom PIL import Image\n"
      "im = Image.new(\"RGBA\", (8, 6), (0, 0, 0, 0))\n"
      "for x in range(2, 6):\n  for y in range(2, 4): im.putpixel((x, y), (250, 10, 20, 255))\n"
      "im.save(sys.argv[1])\n",
      logo));
  run(10, 12, [&](Tarnwick& app, CompositionDocument&, TWView& view) {
    ui::test::ExpectPrompt(TextIs("Still overlay imported."), ui::IDOK);
    app.ImportOverlayFiles({logo});
    ASSERT_EQ(view.Style().OverlayOpacity, 1.0f);
    render_to(app, ID_RENDER_COMPOSITION, output() + "/plate0010.png");
    for (int f = 10; f < 12; ++f) {
      const auto picture = pillow_decode(rendered(f, "png"));
      ASSERT_TRUE(picture) << f;
      bool logo_seen = false;
      for (const img::bgra& p : picture->pixels) {
        EXPECT_EQ(p.a, 255) << "frame " << f;
        logo_seen |= p.r == 250 && p.g == 10 && p.b == 20;
      }
      EXPECT_TRUE(logo_seen) << "frame " << f;
    }
  });
}

TEST_F(Rendering, FieldsInterleavePairsOfFramesAndDropTheLastUnpairedOne) {
  for (const int field : {1, 2}) {
    SCOPED_TRACE(field == 1 ? "upper first" : "lower first");
    new_case();
    set_format("png", false, field);
    run(10, 15, [&](Tarnwick& app, CompositionDocument& document, TWView& view) {
      const auto frames = composed(view, document, false, 10, 15);
      render_to(app, ID_RENDER_COMPOSITION, output() + "/plate0010.png");
      EXPECT_EQ(files_written(), 2u);
      for (int pair = 0; pair < 2; ++pair) {
        const auto picture = pillow_decode(rendered(10 + pair, "png"));
        ASSERT_TRUE(picture) << pair;
        const img::image<img::bgra>& earlier = frames[static_cast<std::size_t>(2 * pair)];
        const img::image<img::bgra>& later = frames[static_cast<std::size_t>(2 * pair + 1)];
        for (std::uint32_t y = 0; y < height; ++y) {
          // Upper first: the odd rows, counted from the top, come from the later frame.
          const bool from_later = (y % 2 == 1) == (field == 1);
          const img::bgra want = (from_later ? later : earlier).rows[y][3];
          EXPECT_EQ(picture->at(3, y).r, want.r) << "pair " << pair << " row " << y;
          EXPECT_EQ(picture->at(3, y).g, want.g) << "pair " << pair << " row " << y;
        }
      }
    });
  }
}

// Each way the user stops lets the frame under way finish, keeps what was written and puts the
// view back as it was.
TEST_F(Rendering, StoppingInTheProgressDialogKeepsTheFramesWrittenAndRestoresTheView) {
  constexpr int stop_at = 2;
  for (const auto& press : ui_testing::cancel_presses()) {
    SCOPED_TRACE(press.name);
    new_case();
    set_format("bmp");
    run(4, 12, [&](Tarnwick& app, CompositionDocument& document, TWView& view) {
      document.SetShownFrame(1, true);
      view.SetStyleField(&DisplayStyle::Mask, true);
      view.SetStyleField(&DisplayStyle::OverlayOpacity, 0.25f);
      bool pressed = false, main_enabled = true, loads_refused = false;
      at_load(4 + stop_at, [&] {
        RenderProgressDlg* dialog = RenderProgressDlg::Current();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->done(), stop_at);
        main_enabled = ui::IsWindowEnabled(ui::MainWindowId());
        loads_refused = !app.CanLoadUnderlay() && !app.CanLoadOverlay();
        press.press(*dialog);
        pressed = true;
      });
      ui::test::ExpectFileDialog(CaptionIs(output_title), named(output() + "/plate0004.bmp"));
      bool hidden_while_told = false;
      ui::test::ExpectPrompt(TextIs(interrupted), [&](const ui::test::Prompt&) {
        RenderProgressDlg* dialog = RenderProgressDlg::Current();
        hidden_while_told = dialog != nullptr && !dialog->IsWindowVisible();
        return ui::IDOK;
      });
      command(app, ID_RENDER_COMPOSITION);
      EXPECT_TRUE(ui::test::AllPromptsCame());
      ASSERT_TRUE(pressed);
      EXPECT_FALSE(main_enabled);
      EXPECT_TRUE(loads_refused) << "uploads are refused while rendering";
      EXPECT_TRUE(hidden_while_told);
      EXPECT_EQ(files_written(), static_cast<std::size_t>(stop_at + 1)) << "the frame under way finished";
      for (int f = 4; f <= 4 + stop_at; ++f) EXPECT_TRUE(std::filesystem::exists(rendered(f, "bmp"))) << f;
      EXPECT_EQ(RenderProgressDlg::Current(), nullptr);
      EXPECT_TRUE(ui::IsWindowEnabled(ui::MainWindowId()));
      EXPECT_EQ(document.ShownFrame(), 1);
      EXPECT_TRUE(view.Style().Mask);
      EXPECT_EQ(view.Style().OverlayOpacity, 0.25f);
      EXPECT_TRUE(app.operations().names().empty());
    });
  }
}

// A user's press reaches the program as the window system delivers it: queued for Qt, seen when
// the program next lets Qt read its input, whatever the program is doing meanwhile.
struct queued_press {
  const char* name;
  void (*press)(ui::test::ShownDialog& window);
};

const queued_press queued_presses[] = {
    {"Cancel", [](ui::test::ShownDialog& window) { window.ClickButton("Cancel"); }},
    {"Esc", [](ui::test::ShownDialog& window) { window.PressKey(ui::VK_ESCAPE); }},
};

TEST_F(Rendering, AStopPressedWhileAFrameComposesEndsTheRenderingBeforeTheNext) {
  constexpr int first = 4, stop_at = 2;
  for (const queued_press& press : queued_presses) {
    SCOPED_TRACE(press.name);
    new_case();
    set_format("bmp");
    run(first, 12, [&](Tarnwick& app, CompositionDocument&, TWView&) {
      while_composing(first + stop_at, [&] {
        ui::test::QueueForQt([&] {
          ui::test::ShownDialog window("Rendering...", "Cancel");
          ASSERT_TRUE(window.shown());
          press.press(window);
        });
      });
      ui::test::ExpectFileDialog(CaptionIs(output_title), named(output() + "/plate0004.bmp"));
      std::size_t written_when_told = 0;
      int read_when_told = 0;
      ui::test::ExpectPrompt(TextIs(interrupted), [&](const ui::test::Prompt&) {
        written_when_told = files_written();
        read_when_told = frames_read(first, 12);
        return ui::IDOK;
      });
      command(app, ID_RENDER_COMPOSITION);
      EXPECT_TRUE(ui::test::AllPromptsCame());
      EXPECT_EQ(written_when_told, static_cast<std::size_t>(stop_at + 1)) << "the frame under way, then the box";
      EXPECT_EQ(read_when_told, stop_at + 1) << "no frame composed after the press";
      EXPECT_EQ(files_written(), static_cast<std::size_t>(stop_at + 1));
    });
  }
}

TEST_F(Rendering, TheProgressWindowIsPaintedBeforeTheFirstFrameIsComposed) {
  set_format("bmp");
  run(4, 6, [&](Tarnwick& app, CompositionDocument&, TWView&) {
    const ui::test::PaintedParts paints("Rendering...");
    std::set<std::string> painted_first;
    while_composing(4, [&] { painted_first = paints.Seen(); });
    render_to(app, ID_RENDER_COMPOSITION, output() + "/plate0004.bmp");
    for (const char* part : {"text 0 / 2", "bar 0 of 2", "button Cancel"})
      EXPECT_EQ(painted_first.count(part), 1u) << part << " painted";
  });
}

TEST_F(Rendering, AFrameTheViewCannotComposeEndsTheRenderingWithAnErrorNamingIt) {
  set_format("bmp");
  run(4, 9, [&](Tarnwick& app, CompositionDocument& document, TWView& view) {
    document.SetShownFrame(1, true);
    std::filesystem::remove(source(6));
    ui::test::ExpectFileDialog(CaptionIs(output_title), named(output() + "/plate0004.bmp"));
    expect_composing_failures("plate0006.bmp");
    ui::test::ExpectPrompt(TextContains("Error while rendering:\nFrame 6 could not be composed"), ui::IDOK);
    command(app, ID_RENDER_COMPOSITION);
    EXPECT_EQ(boxes_after_composing_failures(), std::vector<std::string>{"Error while rendering:\nFrame 6 could not be composed"});
    EXPECT_TRUE(std::filesystem::exists(rendered(4, "bmp")));
    EXPECT_TRUE(std::filesystem::exists(rendered(5, "bmp")));
    EXPECT_EQ(files_written(), 2u);
    EXPECT_EQ(document.ShownFrame(), 1);
    EXPECT_TRUE(ui::IsWindowEnabled(ui::MainWindowId()));
    EXPECT_TRUE(app.operations().names().empty()) << "the error report empties the stack";
    (void)view;
  });
}

// Folders the frames cannot go to: the error box says why, and the sources stay as they were.
TEST_F(Rendering, AFolderTheFramesCannotGoToIsARenderingError) {
  // What the system says to a file made in /sys, a folder the dialog can list without reading files.
  const int refused = ::open("/sys/take.avi", O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
  const std::string refusal = std::strerror(errno);
  if (refused >= 0) ::close(refused);
  const struct {
    const char* name;
    std::string folder;
    const char* file;
    bool replace_asked;  // the chosen name exists
    std::string box;
  } cases[] = {
      {"unwritable", "/sys", "plate0004.bmp", false, "Error while rendering:\n"},
      {"unwritable, an AVI", "/sys", "take.avi", false,
       "Error while rendering:\nAVI file open error\n/sys/take.avi: " + refusal + "."},
      {"the sources' own", shots(), "plate0004.bmp", true,
       "Error while rendering:\nrendering would overwrite the source frame "},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    new_case();
    set_format("bmp");
    set_coder("FFV1");
    run(4, 6, [&](Tarnwick& app, CompositionDocument&, TWView&) {
      ui::test::ExpectFileDialog(CaptionIs(output_title), named(k.folder + "/" + k.file));
      if (k.replace_asked) ui::test::ExpectPrompt(TextContains("already exists"), ui::IDYES);
      ui::test::ExpectPrompt(TextContains(k.box), ui::IDOK);
      command(app, ID_RENDER_COMPOSITION);
      EXPECT_TRUE(ui::test::AllPromptsCame());
      EXPECT_FALSE(std::filesystem::exists("/sys/plate0004.bmp"));
      EXPECT_TRUE(ui::IsWindowEnabled(ui::MainWindowId()));
      EXPECT_TRUE(app.operations().names().empty());
    });
    const auto picture = pillow_decode(source(4));
    ASSERT_TRUE(picture);
    EXPECT_EQ(compare_pictures(source_frame(4), *picture, true), "") << "the source is untouched";
  }
}

// ffprobe and ffmpeg read what was written: the codec, the size, the frames and the composition's
// rate, and the composed pixels back from the lossless compressors.
TEST_F(Rendering, AnAviHoldsTheComposedFramesAtTheCompositionsRate) {
  const struct {
    const char* code;
    const char* codec_name;
    bool alpha;
    int field;
    int frames;
  } cases[] = {
      {"DIB ", "rawvideo", true, 0, 3},
      {"FFV1", "ffv1", true, 0, 3},
      {"FFV1", "ffv1", false, 0, 3},
      {"FFV1", "ffv1", false, 1, 1},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(std::string(k.code) + (k.alpha ? " alpha" : "") + (k.field != 0 ? " fields" : ""));
    new_case();
    set_format("tga", k.alpha, k.field);
    set_coder(k.code);
    run(10, 13, [&](Tarnwick& app, CompositionDocument& document, TWView& view) {
      document.SetFramerate(24);
      const auto frames = composed(view, document, false, 10, 13);
      render_to(app, ID_RENDER_COMPOSITION, output() + "/take.AVI");
      EXPECT_EQ(files_written(), 1u);
      const std::string file = output() + "/take.AVI";
      const auto probe = testing_support::probe_video(file);
      ASSERT_TRUE(probe);
      EXPECT_EQ(probe->codec_name, k.codec_name);
      EXPECT_EQ(probe->width, width);
      EXPECT_EQ(probe->height, height);
      EXPECT_EQ(probe->frames, k.frames);
      EXPECT_EQ(probe->frame_rate, "24/1");
      const auto decoded = testing_support::decode_frames(file);
      ASSERT_TRUE(decoded);
      ASSERT_EQ(decoded->size(), static_cast<std::size_t>(k.frames));
      if (k.field == 0) {
        for (std::size_t i = 0; i < frames.size(); ++i)
          EXPECT_EQ(compare_pictures(frames[i], (*decoded)[i], k.alpha), "") << "frame " << i;
      } else {
        EXPECT_EQ((*decoded)[0].at(3, 0).r, frames[0].rows[0][3].r) << "upper first: row 0 from the earlier frame";
        EXPECT_EQ((*decoded)[0].at(3, 1).r, frames[1].rows[1][3].r) << "row 1 from the later one";
      }
    });
  }
}

TEST_F(Rendering, TheOverlayAloneIsDrawnOnBlackWithAlphaZero) {
  const img::image<img::bgra> still = [] {
    img::image<img::bgra> image(4, 3);
    for (std::uint32_t y = 0; y < 3; ++y)
      for (std::uint32_t x = 0; x < 4; ++x) image.rows[y][x] = img::bgra{200, 100, 50, 255};
    return image;
  }();
  write_bmp(shots() + "/still.bmp", still, write_bmp32);
  const struct {
    const char* name;
    TaskType task;
    bool overlay_shown;
    bool overlay_drawn;
  } cases[] = {
      {"tracking", TaskType::MotionTracking, false, true},
      {"compensation, overlay hidden", TaskType::MotionCompensation, false, false},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    new_case();
    set_format("tga", true);
    set_coder("FFV1");
    run(10, 12, [&](Tarnwick& app, CompositionDocument& document, TWView& view) {
      ui::test::ExpectPrompt(TextIs("Still overlay imported."), ui::IDOK);
      app.ImportOverlayFiles({shots() + "/still.bmp"});
      document.SetTask(k.task);
      view.SetStyleField(&DisplayStyle::Overlay, k.overlay_shown);
      view.SetStyleField(&DisplayStyle::Background, img::bgra{10, 20, 30, 0});
      const auto frames = composed(view, document, true, 10, 12);
      render_to(app, ID_RENDER_OVERLAY, output() + "/overlay.avi");
      const auto decoded = testing_support::decode_frames(output() + "/overlay.avi");
      ASSERT_TRUE(decoded);
      ASSERT_EQ(decoded->size(), 2u);
      bool overlay_seen = false, black_seen = false;
      for (std::size_t i = 0; i < frames.size(); ++i) {
        EXPECT_EQ(compare_pictures(frames[i], (*decoded)[i], true), "") << "frame " << i;
        for (const img::bgra& p : (*decoded)[i].pixels) {
          overlay_seen |= p.b == 200 && p.g == 100 && p.r == 50 && p.a == 255;
          black_seen |= p.b == 0 && p.g == 0 && p.r == 0 && p.a == 0;
          EXPECT_TRUE(p.r != 30 || p.a != 0) << "never the user's background";
        }
      }
      EXPECT_EQ(overlay_seen, k.overlay_drawn);
      EXPECT_TRUE(black_seen);
      EXPECT_EQ(view.Style().Background.r, 30) << "the user's background is back";
    });
  }
}

TEST_F(Rendering, AStoppedAviRenderingKeepsAValidFileOfTheFramesWritten) {
  set_format("avi");
  set_coder("FFV1");
  run(4, 12, [&](Tarnwick& app, CompositionDocument& document, TWView&) {
    document.SetShownFrame(2, true);
    at_load(6, [] { ui::test::PressItem(*RenderProgressDlg::Current(), ui::IDCANCEL); });
    ui::test::ExpectFileDialog(CaptionIs(output_title), named(output() + "/plate0004.avi"));
    ui::test::ExpectPrompt(TextIs(interrupted), ui::IDOK);
    command(app, ID_RENDER_COMPOSITION);
    EXPECT_TRUE(ui::test::AllPromptsCame());
    const auto probe = testing_support::probe_video(output() + "/plate0004.avi");
    ASSERT_TRUE(probe);
    EXPECT_EQ(probe->frames, 3) << "frames 4 and 5, and 6 under way";
    EXPECT_EQ(document.ShownFrame(), 2);
  });
}

// The main window is disabled while the frames are written: a request to close it, as the
// session or another program may send, changes nothing.
TEST_F(Rendering, ACloseRequestWhileRenderingChangesNothing) {
  set_format("bmp");
  run(4, 9, [&](Tarnwick& app, CompositionDocument& document, TWView&) {
    at_load(6, [&] { app.GetMainFrame()->SendMessage(ui::WM_CLOSE); });
    render_to(app, ID_RENDER_COMPOSITION, output() + "/plate0004.bmp");
    EXPECT_EQ(files_written(), 5u);
    EXPECT_EQ(document.FrameCount(), frame_count);
    EXPECT_TRUE(app.GetMainFrame()->exists());
  });
}

// The writers finish before any box: a failure to complete the file is the rendering's error,
// and a frame that cannot be composed ends the rendering with the file finished.
TEST_F(Rendering, AnAviThatCannotBeCompletedOrAFrameThatCannotBeComposedIsAnError) {
  set_format("avi");
  set_coder("FFV1");
  const std::string file = output() + "/take.avi";
  run(4, 9, [&](Tarnwick& app, CompositionDocument& document, TWView&) {
    std::filesystem::remove(source(6));
    ui::test::ExpectFileDialog(CaptionIs(output_title), named(file));
    expect_composing_failures("plate0006.bmp");
    ui::test::ExpectPrompt(TextContains("Error while rendering:\nFrame 6 could not be composed"), ui::IDOK);
    command(app, ID_RENDER_COMPOSITION);
    EXPECT_EQ(boxes_after_composing_failures(), std::vector<std::string>{"Error while rendering:\nFrame 6 could not be composed"});
    const auto probe = testing_support::probe_video(file);
    ASSERT_TRUE(probe) << "the file is finished";
    EXPECT_EQ(probe->frames, 2);
    EXPECT_TRUE(app.operations().names().empty());
    (void)document;
  });
  ui::test::Reset();
  std::filesystem::remove(file);
  write_bmp(source(6), source_frame(6), write_bmp32);
  run(4, 9, [&](Tarnwick& app, CompositionDocument&, TWView&) {
    at_load(6, [&] { std::filesystem::create_directory(file); });
    ui::test::ExpectFileDialog(CaptionIs(output_title), named(file));
    ui::test::ExpectPrompt(TextContains("Error while rendering:\n"), ui::IDOK);
    command(app, ID_RENDER_COMPOSITION);
    EXPECT_TRUE(ui::test::AllPromptsCame());
    for (const ui::test::Prompt& p : ui::test::PromptHistory()) EXPECT_NE(p.text, success);
    EXPECT_TRUE(std::filesystem::is_directory(file));
    EXPECT_EQ(files_written(), 1u) << "nothing left beside the folder";
    EXPECT_TRUE(ui::IsWindowEnabled(ui::MainWindowId()));
  });
}

// Refusals before the first frame: nothing is written and the view is untouched.
TEST_F(Rendering, AnAviWithoutCompressorOrFrameRateWritesNothing) {
  const struct {
    const char* name;
    const char* coder;
    std::uint32_t rate;
    const char* box;
  } cases[] = {
      {"no compressor chosen", "", 25,
       "Please choose AVI coder through\nFile|Preferences|Rendering Format|AVI menu."},
      {"frame rate 0", "FFV1", 0, "Error while rendering:\nAVI frame rate must be above 0"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    ui::test::Reset();
    set_format("avi");
    set_coder(k.coder);
    run(4, 9, [&](Tarnwick& app, CompositionDocument& document, TWView& view) {
      document.SetFramerate(k.rate);
      document.SetShownFrame(2, true);
      view.SetStyleField(&DisplayStyle::Mask, true);
      ui::test::ExpectFileDialog(CaptionIs(output_title), named(output() + "/take.avi"));
      ui::test::ExpectPrompt(TextContains(k.box), ui::IDOK);
      command(app, ID_RENDER_COMPOSITION);
      EXPECT_TRUE(ui::test::AllPromptsCame());
      EXPECT_TRUE(app.IsAviCoderMenuBuilt()) << "built by the first AVI rendering";
      EXPECT_EQ(files_written(), 0u);
      EXPECT_EQ(document.ShownFrame(), 2);
      EXPECT_TRUE(view.Style().Mask);
      EXPECT_TRUE(app.operations().names().empty());
    });
  }
}

TEST_F(Rendering, TheRenderCommandsNeedFramesAndTheOverlayOnlyOneAnOverlay) {
  Tarnwick app(cache);
  run_app(app, {}, [&](Tarnwick& running) {
    const auto enabled = [&](unsigned id) {
      ui::CmdUI element(id);
      element.DoUpdate(*running.GetMainFrame(), true);
      return element.enabled();
    };
    EXPECT_FALSE(enabled(ID_RENDER_COMPOSITION));
    EXPECT_FALSE(enabled(ID_RENDER_OVERLAY));
    running.LoadSequence(source(0));
    EXPECT_TRUE(enabled(ID_RENDER_COMPOSITION));
    EXPECT_FALSE(enabled(ID_RENDER_OVERLAY));
    ui::test::ExpectPrompt(TextIs("Still overlay imported."), ui::IDOK);
    running.ImportOverlayFiles({source(3)});
    EXPECT_TRUE(enabled(ID_RENDER_OVERLAY));
  });
}

}  // namespace
