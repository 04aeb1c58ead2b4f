// A user's whole road, as main() runs the program: a sequence with a known motion is opened from
// the command line, a segment is drawn and tracked, an overlay follows it, the motion is exported
// and the project saved; a second start from the saved project shows the same work.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/command_ids.h"
#include "app/main_frame.h"
#include "app/resources/app_resources.h"
#include "image/bmp_codec.h"
#include "model/composition_document.h"
#include "model/tw_segment.h"
#include "platform/ui/command.h"
#include "tests/platform/ui/harness/dialog_input.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/input.h"
#include "platform/ui/prompter.h"
#include "tests/platform/ui/harness/test.h"
#include "tests/app/app_runner.h"
#include "tests/image/ffmpeg_tools.h"
#include "tracking/processing_threads.h"

namespace {

using namespace app_testing;
using Affine = types::basic_affine<double>;
using ui::test::Prompt;

constexpr int frame_count = 40, width = 320, height = 240, key_frame = 20;
// The picture's motion per frame, in pixels.
constexpr double step_x = 1.25, step_y = -0.5;
// The region brushed on the key frame: well inside every frame after the motion.
constexpr int mask_left = 110, mask_top = 70, mask_right = 210, mask_bottom = 170;

// Positions in the menu bar: File, and in it Render and Preferences with Rendering Format.

// Smooth noise, one plane a channel, larger than a frame so that every shifted frame finds
// texture under each of its pixels.
class texture {
 public:
  static constexpr int margin_x = 56, margin_y = 8;
  static constexpr int plane_width = width + 2 * margin_x, plane_height = height + 2 * margin_y + 16;

  texture() {
    std::mt19937 random(20261227);
    std::uniform_real_distribution<double> value(0.0, 255.0);
    for (std::vector<double>& plane : planes_) {
      plane.resize(std::size_t{plane_width} * plane_height);
      for (double& v : plane) v = value(random);
      blur(plane);
    }
  }

  // Frame k shows the texture moved by k steps, resampled with Catmull-Rom cubics.
  img::image<img::bgra> frame(int k) const {
    img::image<img::bgra> image(width, height);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        const double u = x - step_x * k + margin_x, v = y - step_y * k + margin_y;
        const auto byte = [&](int c) {
          return static_cast<std::uint8_t>(std::lround(std::clamp(cubic(planes_[c], u, v), 0.0, 255.0)));
        };
        image.rows[y][x] = {byte(0), byte(1), byte(2), 255};
      }
    return image;
  }

 private:
  // A Gaussian of sigma 2.5 along rows, then columns, stretched back to the full range.
  static void blur(std::vector<double>& plane) {
    std::vector<double> kernel;
    for (int i = -8; i <= 8; ++i) kernel.push_back(std::exp(-i * i / (2 * 2.5 * 2.5)));
    const auto pass = [&](bool rows) {
      std::vector<double> out(plane.size());
      for (int y = 0; y < plane_height; ++y)
        for (int x = 0; x < plane_width; ++x) {
          double sum = 0, weight = 0;
          for (int i = -8; i <= 8; ++i) {
            const int sx = rows ? x + i : x, sy = rows ? y : y + i;
            if (sx < 0 || sy < 0 || sx >= plane_width || sy >= plane_height) continue;
            sum += kernel[i + 8] * plane[std::size_t(sy) * plane_width + sx];
            weight += kernel[i + 8];
          }
          out[std::size_t(y) * plane_width + x] = sum / weight;
        }
      plane = std::move(out);
    };
    pass(true);
    pass(false);
    const auto [low, high] = std::minmax_element(plane.begin(), plane.end());
    const double a = *low, b = *high;
    for (double& v : plane) v = 16 + (v - a) * 223 / (b - a);
  }
  static double weight(double t) {
    t = std::abs(t);
    if (t < 1) return 1.5 * t * t * t - 2.5 * t * t + 1;
    if (t < 2) return -0.5 * t * t * t + 2.5 * t * t - 4 * t + 2;
    return 0;
  }
  static double cubic(const std::vector<double>& plane, double u, double v) {
    const int x0 = static_cast<int>(std::floor(u)), y0 = static_cast<int>(std::floor(v));
    double sum = 0;
    for (int j = -1; j <= 2; ++j)
      for (int i = -1; i <= 2; ++i)
        sum += weight(u - (x0 + i)) * weight(v - (y0 + j)) * plane[std::size_t(y0 + j) * plane_width + (x0 + i)];
    return sum;
  }
  std::vector<double> planes_[3];
};

// The known motion from the key frame to frame f.
Affine truth(int f) { return {step_x * (f - key_frame), step_y * (f - key_frame), 1, 0, 0, 1}; }

// The largest distance, over the mask's pixels, between where two mappings carry them.
double max_error(const img::bitmask& mask, const Affine& a, const Affine& b) {
  double worst = 0;
  for (unsigned y = 0; y < mask.height; ++y)
    for (unsigned x = 0; x < mask.width; ++x) {
      if (!mask.get(x, y)) continue;
      const types::basic_point<double> p{double(x), double(y)};
      const auto pa = types::apply(a, p), pb = types::apply(b, p);
      worst = std::max(worst, std::hypot(pa.x - pb.x, pa.y - pb.y));
    }
  return worst;
}

// Equal once both are rounded to six significant digits: within half a unit of the sixth digit.
bool same_to_6_digits(double a, double b) { return std::abs(a - b) <= 5e-6 * std::max(std::abs(a), std::abs(b)); }

struct position_key {
  int frame = 0;
  double x = 0, y = 0;
};

// The rows of the keyframe text's "Position" table: tab, frame, x, y and z, up to an empty line.
std::vector<position_key> position_keys(const std::string& text) {
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line) && line != "Position") {
  }
  std::getline(in, line);  // the column names
  std::vector<position_key> keys;
  while (std::getline(in, line) && !line.empty()) {
    std::istringstream row(line);
    position_key key;
    row >> key.frame >> key.x >> key.y;
    keys.push_back(key);
  }
  return keys;
}

// What the second start must show again.
struct saved_work {
  Span time_span;
  Span data_span;
  int key_frame = -1;
  std::vector<bool> mask;
  std::vector<Affine> motion;
  std::vector<std::string> overlay_files;
};

saved_work work_of(const CompositionDocument& document) {
  saved_work work;
  const TWSegment& segment = document.SegmentAt(0);
  work.time_span = segment.TimeSpan();
  work.data_span = segment.DataSpan();
  work.key_frame = segment.KeyFrame();
  const img::bitmask& mask = segment.Mask();
  for (unsigned y = 0; y < mask.height; ++y)
    for (unsigned x = 0; x < mask.width; ++x) work.mask.push_back(mask.get(x, y));
  for (int f = 0; f < document.FrameCount(); ++f) work.motion.push_back(segment.TransformAt(f));
  work.overlay_files = document.Overlay().frameFiles;
  return work;
}

struct Acceptance : app_fixture {
  Acceptance() {
    std::filesystem::create_directories(folder());
    ui::test::SetDeadline(60'000);
  }
  [[nodiscard]] std::string folder() const { return registry.path() + "/road"; }
  [[nodiscard]] std::string file(const std::string& name) const { return folder() + "/" + name; }
  [[nodiscard]] std::string frame_file(int k) const {
    std::string name = "plate";
    const std::string number = std::to_string(k);
    name += std::string(4 - number.size(), '0') + number + ".bmp";
    return file(name);
  }

  void write_footage() const {
    const texture picture;
    for (int k = 0; k < frame_count; ++k) write_bmp(frame_file(k), picture.frame(k), write_bmp32);
    write_bmp(file("still.bmp"), img::image<img::bgra>(64, 48), write_bmp32);
  }

  // Strokes of the left button across the region, close enough for the brush's discs to join.
  static void brush_region(TWView& view) {
    for (int y = mask_top + 10; y <= mask_bottom - 10; y += 10) {
      ui::test::MouseMove(view.id(), view.ImageToClient(mask_left + 10, y));
      ui::test::MouseDown(view.id(), view.ImageToClient(mask_left + 10, y));
      for (int x = mask_left + 10; x <= mask_right - 10; x += 4)
        ui::test::MouseMove(view.id(), view.ImageToClient(x, y), ui::MK_LBUTTON);
      ui::test::MouseUp(view.id(), view.ImageToClient(mask_right - 10, y));
      ui::test::Flush();
    }
  }

  // As main() runs the program, with the processing workers beside it; `road` runs in the loop
  // once the command line's file is open, the main window focused as the user's click into it
  // does, and ends the program with File > Exit. A road cut short by a failed assertion leaves
  // the project dropped unasked and the window closed.
  void run_as_main(const std::vector<std::string>& arguments, const std::function<void(Tarnwick&)>& road) {
    Tarnwick app(cache);
    ProcessingThreads workers(cache);
    app.SetCommandLine(arguments);
    AppServices services(app);
    exited_ = false;
    PostToMainWindow(new script_message([&] {
      PostToMainWindow(new script_message([&] {
        app.GetMainFrame()->SetFocus();
        road(app);
        if (exited_) return;
        if (app.document() != nullptr) app.document()->Reset();
        ui::PostClose(ui::MainWindowId());
      }));
    }));
    EXPECT_EQ(ui::AppMain(0, nullptr, app), 0);
  }
  // File > Exit, which must ask nothing: an unexpected box fails the test.
  void exit_program(Tarnwick& app) {
    exited_ = true;
    command(app, ui::ID_APP_EXIT);
  }

  static void keys(std::initializer_list<unsigned> held, unsigned key) {
    for (unsigned k : held) ui::test::KeyDown(k);
    ui::test::KeyDown(key);
    ui::test::KeyUp(key);
    for (auto k = std::rbegin(held); k != std::rend(held); ++k) ui::test::KeyUp(*k);
    ui::test::Flush();
  }
  // File > Preferences > Rendering Format > AVI > the compressor of that item, its settings
  // confirmed as they are.
  static void choose_compressor(MainFrame& frame, const std::string& item) {
    ui::test::OpenedMenus avi(frame.id(), {"File", "Preferences", "Rendering Format", "AVI"});
    ASSERT_EQ(avi.depth(), 4u);
    ui::test::ExpectPrompt(ui::test::KindIs(ui::test::PromptKind::dialog), ui::IDOK);
    avi.Choose(item);
    ui::test::Flush();
  }
  void answer_file_dialog(const std::string& caption, const std::string& name) const {
    ui::test::FileAnswer answer;
    answer.name = name;
    ui::test::ExpectFileDialog(ui::test::CaptionIs(caption), answer);
  }

 private:
  bool exited_ = false;
};

TEST_F(Acceptance, AUsersWholeRoad) {
  write_footage();
  saved_work first;
  run_as_main({frame_file(0)}, [&](Tarnwick& app) {
    CompositionDocument& document = *app.document();
    ASSERT_EQ(document.FrameCount(), frame_count);

    // A segment keyed at frame 20, widened to every frame, its region brushed over the texture.
    ui::test::ExpectPrompt(ui::test::CaptionIs("Go to Frame"), [](const Prompt& p) {
      p.dialog->SetDlgItemText(app::IDC_FRAME_NUMBER, std::to_string(key_frame));
      ui::test::PressEnter(*p.dialog);
      return 0;
    });
    keys({ui::VK_CONTROL}, 'G');
    ASSERT_EQ(document.CurrentFrame(), key_frame);
    keys({ui::VK_CONTROL, ui::VK_SHIFT}, 'N');
    ASSERT_EQ(document.SegmentCount(), 1);
    TWSegment& segment = document.SegmentAt(0);
    EXPECT_EQ(segment.KeyFrame(), key_frame);
    keys({}, ui::VK_HOME);
    keys({ui::VK_MENU}, ui::VK_OEM_4);
    keys({}, ui::VK_END);
    keys({ui::VK_MENU}, ui::VK_OEM_6);
    EXPECT_EQ(segment.TimeSpan(), (Span{0, frame_count}));
    keys({}, 'M');
    ASSERT_TRUE(segment.IsMaskEdited());
    brush_region(app.GetMainFrame()->view());
    command(app, ID_DISPLAY_PREVIEW);
    EXPECT_FALSE(segment.IsMaskEdited());
    ASSERT_TRUE(segment.Mask().get((mask_left + mask_right) / 2, (mask_top + mask_bottom) / 2));
    EXPECT_FALSE(segment.Mask().get(mask_left - 30, mask_top - 30));

    // Tracked until the processor reports the end.
    keys({}, ui::VK_RETURN);
    ASSERT_TRUE(ui::test::WaitFor([&] { return segment.State() == SegmentState::Idle; }));
    ASSERT_EQ(segment.DataSpan(), (Span{0, frame_count}));
    for (int f = 0; f < frame_count; ++f)
      EXPECT_LT(max_error(segment.Mask(), segment.TransformAt(f), truth(f)), 0.05) << "frame " << f;

    // A still overlay that follows the segment, placed as it is on the frame shown.
    const int placed_at = document.CurrentFrame();
    answer_file_dialog("Import Overlay", file("still.bmp"));
    ui::test::ExpectPrompt(ui::test::TextContains("Dimensions of the overlay differ"), ui::IDOK);
    ui::test::ExpectPrompt(ui::test::TextContains("Still overlay imported."), ui::IDOK);
    command(app, ID_IMPORT_OVERLAY);
    EXPECT_EQ(document.Task(), TaskType::MotionTracking);
    ASSERT_FALSE(document.Overlay().IsEmpty());

    // The composition rendered to an AVI file through FFV1, chosen in the AVI menu.
    choose_compressor(*app.GetMainFrame(), "FFV1 ...");
    answer_file_dialog("Choose Directory for Output Sequence", file("road.avi"));
    ui::test::ExpectPrompt(ui::test::TextIs("Rendering completed successfully."), ui::IDOK);
    ui::test::OpenedMenus render(app.GetMainFrame()->id(), {"File", "Render"});
    ASSERT_EQ(render.depth(), 2u);
    render.Choose("Composition...");
    ui::test::Flush();
    const auto probe = testing_support::probe_video(file("road.avi"));
    ASSERT_TRUE(probe);
    EXPECT_EQ(probe->codec_name, "ffv1");
    EXPECT_EQ(probe->frames, frame_count);
    EXPECT_EQ(probe->width, unsigned{width});
    EXPECT_EQ(probe->height, unsigned{height});
    EXPECT_EQ(probe->frame_rate, std::to_string(document.Framerate()) + "/1");

    // The overlay's motion as keyframe text.
    answer_file_dialog("Export Transformations", file("motion.txt"));
    command(app, ID_EXPORT_TRANSFORMS);
    std::ifstream exported(file("motion.txt"), std::ios::binary);
    std::ostringstream text, expected;
    text << exported.rdbuf();
    document.ExportKeyframes(expected);
    EXPECT_EQ(text.str(), expected.str());
    const std::vector<position_key> positions = position_keys(text.str());
    ASSERT_EQ(positions.size(), std::size_t{frame_count});
    for (const position_key& p : positions) {
      const Affine moved = types::compose(truth(p.frame), types::inverse(truth(placed_at)));
      EXPECT_NEAR(p.x, width / 2.0 + moved.x, 0.05) << "frame " << p.frame;
      EXPECT_NEAR(p.y, height / 2.0 + moved.y, 0.05) << "frame " << p.frame;
    }

    answer_file_dialog("Save Project As", file("road.twp"));
    command(app, ID_FILE_SAVE_AS);
    EXPECT_FALSE(document.IsModified());
    first = work_of(document);
    exit_program(app);
  });
  EXPECT_TRUE(error_boxes().empty());
  ASSERT_TRUE(std::filesystem::exists(file("road.twp")));

  run_as_main({file("road.twp")}, [&](Tarnwick& app) {
    CompositionDocument& document = *app.document();
    ASSERT_EQ(document.SegmentCount(), 1);
    const saved_work again = work_of(document);
    EXPECT_EQ(again.time_span, first.time_span);
    EXPECT_EQ(again.data_span, first.data_span);
    EXPECT_EQ(again.key_frame, first.key_frame);
    EXPECT_EQ(again.mask, first.mask);
    EXPECT_EQ(again.overlay_files, first.overlay_files);
    ASSERT_EQ(again.motion.size(), first.motion.size());
    for (std::size_t f = 0; f < first.motion.size(); ++f) {
      const Affine &a = again.motion[f], &b = first.motion[f];
      EXPECT_TRUE(same_to_6_digits(a.x, b.x) && same_to_6_digits(a.y, b.y) && same_to_6_digits(a.xx, b.xx) &&
                  same_to_6_digits(a.xy, b.xy) && same_to_6_digits(a.yx, b.yx) && same_to_6_digits(a.yy, b.yy))
          << "frame " << f << ": " << a.x << " " << b.x << " " << a.y << " " << b.y << " " << a.xx << " " << b.xx
          << " " << a.xy << " " << b.xy;
    }
    exit_program(app);
  });
  EXPECT_TRUE(error_boxes().empty());
}

}  // namespace
