// Mask editing on the real image view: the brush by injected input, its outline and size keys,
// the editing display's tint, and strokes that are cut short.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/view/mask_edit_session.h"
#include "app/view/pan_tool.h"
#include "compositor/mask_warp.h"
#include "model/tw_segment.h"
#include "platform/gdi/objects.h"
#include "platform/ui/input.h"
#include "tests/platform/ui/harness/test.h"
#include "tests/app/view/view_fixture.h"

namespace {

using view_testing::view_fixture;

constexpr int width = 64, height = 48;

// Every pixel whose centre is closer than `size` to the image point.
img::bitmask disc(ImagePoint c, int size) {
  img::bitmask mask(width, height, 4);
  mask.fill(false);
  for (std::uint32_t y = 0; y < height; ++y)
    for (std::uint32_t x = 0; x < width; ++x) mask.set(x, y, std::hypot(x + 0.5 - c.x, y + 0.5 - c.y) < size);
  return mask;
}

void add(img::bitmask& to, const img::bitmask& more) {
  for (std::uint32_t y = 0; y < height; ++y)
    for (std::uint32_t x = 0; x < width; ++x)
      if (more.get(x, y)) to.set(x, y, true);
}

// The first differing pixel, or "" when the bits are the same.
std::string difference(const img::bitmask& actual, const img::bitmask& expected) {
  if (actual.width != expected.width || actual.height != expected.height) return "different sizes";
  for (std::uint32_t y = 0; y < expected.height; ++y)
    for (std::uint32_t x = 0; x < expected.width; ++x)
      if (actual.get(x, y) != expected.get(x, y)) {
        std::string text = "pixel ";
        text += std::to_string(x);
        text += ",";
        text += std::to_string(y);
        text += actual.get(x, y) ? " is set" : " is clear";
        return text;
      }
  return "";
}

bool same_colour(gdi::surface_pixel p, img::bgra c) { return p.b == c.b && p.g == c.g && p.r == c.r; }

bool same_pixels(const gdi::surface& a, const gdi::surface& b) {
  if (a.width() != b.width() || a.height() != b.height()) return false;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (!(a.pixel(x, y) == b.pixel(x, y))) return false;
  return true;
}

// A 64 x 48 composition in a 400 x 300 view, its segment's mask being edited; the pointer
// starts outside the view.
struct editing : view_fixture {
  explicit editing(double zoom = 1.0, const img::bitmask* mask = nullptr) : view_fixture(20, width, height) {
    create(400, 300);
    view.SetImageSize(width, height);
    view.SetZoom(zoom);
    segment = &doc.add_segment(0, 0, 20);
    segment->LoadedMask().resize(width, height, 4);
    segment->LoadedMask().fill(false);
    if (mask != nullptr) segment->LoadedMask().assign(*mask);
    view.session().Begin(*segment);
    ui::test::Flush();
  }

  [[nodiscard]] gdi::point at(double x, double y) const { return view.ImageToClient(x, y); }
  [[nodiscard]] CBrushTool& brush() { return view.session().brush(); }
  [[nodiscard]] std::size_t steps() { return doc.document.UndoQueue().Size(); }
  void stroke(const std::vector<gdi::point>& path, ui::test::Button button = ui::test::Button::left) {
    ui::test::MouseMove(view.id(), path.front());
    ui::test::MouseDown(view.id(), path.front(), button);
    const unsigned keys = button == ui::test::Button::left ? ui::MK_LBUTTON : ui::MK_RBUTTON;
    for (std::size_t i = 1; i < path.size(); ++i) ui::test::MouseMove(view.id(), path[i], keys);
    ui::test::MouseUp(view.id(), path.back(), button);
  }

  TWSegment* segment = nullptr;
};

TEST(Brush, TheDiscIsEveryPixelCloserThanTheSizeAtEachZoom) {
  for (const double zoom : {1.0, 0.5, 3.0}) {
    SCOPED_TRACE(zoom);
    editing f(zoom);
    // Near a corner, so that the disc is cut by two edges of the mask.
    const gdi::point p = f.at(6.3, 40.6);
    f.stroke({p});
    EXPECT_EQ(difference(f.segment->Mask(), disc(f.view.ClientToImage(p), 20)), "");
    EXPECT_EQ(difference(f.view.session().mask(), f.segment->Mask()), "");
  }
}

TEST(Brush, TheRightButtonClearsAndThePositionIsThePointersNotTheEvents) {
  img::bitmask full(width, height, 4);
  full.fill(true);
  editing f(1.0, &full);
  const gdi::point p = f.at(30, 20);
  ui::test::MouseMove(f.view.id(), p);
  f.brush().OnRButtonDown(0, 0, 0);
  f.brush().OnRButtonUp(0, 0, 0);
  img::bitmask expected = disc(f.view.ClientToImage(p), 20);
  expected.invert();
  EXPECT_EQ(difference(f.segment->Mask(), expected), "");
}

TEST(Brush, EachStrokeIsOneChangeMaskStepAlsoWhollyOutsideTheMask) {
  editing f;
  const std::vector<gdi::point> path{f.at(10, 10), f.at(30, 12), f.at(50, 40)};
  f.stroke(path);
  ASSERT_EQ(f.steps(), 1u);
  EXPECT_EQ(f.doc.document.UndoQueue().NextUndo()->Name(), "Change Mask");
  // A fast movement leaves separate discs.
  img::bitmask expected(width, height, 4);
  expected.fill(false);
  for (const gdi::point p : path) add(expected, disc(f.view.ClientToImage(p), 20));
  EXPECT_EQ(difference(f.segment->Mask(), expected), "");

  f.stroke({{395, 295}});
  EXPECT_EQ(f.steps(), 2u);
  EXPECT_EQ(difference(f.segment->Mask(), expected), "");
}

TEST(Brush, TheOutlineSpansTheSizeInClientPixelsAndDrawnTwiceRestoresTheWindow) {
  const struct {
    double zoom;
    int span;
  } cases[] = {{1.0, 41}, {0.5, 21}, {3.0, 121}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.zoom);
    editing f(k.zoom);
    const gdi::surface before = ui::test::Snapshot(f.view.id());
    const gdi::point p = f.at(32, 24);
    ui::test::MouseMove(f.view.id(), p);
    ASSERT_TRUE(f.brush().outline_drawn());
    const gdi::rect r = f.brush().outline();
    EXPECT_EQ(r, (gdi::rect{p.x - k.span / 2, p.y - k.span / 2, p.x + k.span / 2 + 1, p.y + k.span / 2 + 1}));
    EXPECT_FALSE(same_pixels(ui::test::Snapshot(f.view.id()), before));
    f.brush().HideOutline();
    EXPECT_FALSE(f.brush().outline_drawn());
    EXPECT_EQ(ui::test::Compare(ui::test::Snapshot(f.view.id()), before, "outline_hidden"), "");
  }
}

TEST(Brush, HeldSizeKeysGrowInStepsAndSeparatePressesByOne) {
  const struct {
    const char* name;
    unsigned key;
    bool held;
    std::vector<int> sizes;
  } cases[] = {
      {"] held", ui::VK_OEM_6, true, {21, 23, 25, 30, 35, 45}},
      {"] pressed", ui::VK_OEM_6, false, {21, 22, 23, 24, 25, 26}},
      {"[ held, down to the least", ui::VK_OEM_4, true, {19, 17, 15, 10, 5, 1}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    editing f;
    f.view.SetFocus();
    std::vector<int> sizes;
    for (int i = 0; i < 6; ++i) {
      ui::test::KeyDown(k.key, k.held && i > 0);
      if (!k.held) ui::test::KeyUp(k.key);
      sizes.push_back(f.brush().size());
    }
    EXPECT_EQ(sizes, k.sizes);
  }
}

TEST(Brush, AltTurnsTheButtonsIntoSizeStepsBetweenOneAndHundredFifty) {
  editing f;
  f.view.SetFocus();
  const gdi::point p = f.at(32, 24);
  ui::test::KeyDown(ui::VK_MENU);
  ui::test::Click(f.view.id(), p);
  EXPECT_EQ(f.brush().size(), 21);
  ui::test::Click(f.view.id(), p, ui::test::Button::right);
  ui::test::Click(f.view.id(), p, ui::test::Button::right);
  EXPECT_EQ(f.brush().size(), 19);
  f.brush().SetSize(149);
  ui::test::Click(f.view.id(), p);
  ui::test::Click(f.view.id(), p);
  EXPECT_EQ(f.brush().size(), 150);
  f.brush().SetSize(2);
  ui::test::Click(f.view.id(), p, ui::test::Button::right);
  ui::test::Click(f.view.id(), p, ui::test::Button::right);
  EXPECT_EQ(f.brush().size(), 1);
  EXPECT_EQ(f.steps(), 0u);
  EXPECT_EQ(f.segment->Mask().count(), 0u);
  ui::test::KeyUp(ui::VK_MENU);
  ui::test::Click(f.view.id(), p);
  EXPECT_EQ(f.steps(), 1u);
}

// Its bits are on screen: the stroke reaches the segment once, whatever cut it short.
TEST(Brush, AStrokeCutShortIsCommittedOnce) {
  const struct {
    const char* name;
    void (*interrupt)(editing&);
  } cases[] = {
      {"Ctrl held", [](editing&) { ui::test::KeyDown(ui::VK_CONTROL); }},
      {"the hand chosen", [](editing& f) { f.view.SetTool(&f.view.pan_tool()); }},
      {"editing ended", [](editing& f) { f.view.session().End(); }},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    editing f;
    f.view.SetFocus();
    const gdi::point p = f.at(20, 20);
    ui::test::MouseMove(f.view.id(), p);
    ui::test::MouseDown(f.view.id(), p);
    k.interrupt(f);
    f.view.session().End();
    ui::test::MouseUp(f.view.id(), p);
    ui::test::KeyUp(ui::VK_CONTROL);
    EXPECT_EQ(difference(f.segment->Mask(), disc(f.view.ClientToImage(p), 20)), "");
    EXPECT_EQ(f.steps(), 1u);
  }
}

TEST(EditingDisplay, TintsExactlyWhereTheBitDiffersFromInverseMask) {
  img::bitmask pattern(width, height, 4);
  for (std::uint32_t y = 0; y < height; ++y)
    for (std::uint32_t x = 0; x < width; ++x) pattern.set(x, y, (x * y) % 3 == 0);
  for (const bool inverse : {false, true}) {
    SCOPED_TRACE(inverse);
    editing f(1.0, &pattern);
    f.view.SetStyleField(&DisplayStyle::InverseMask, inverse);
    f.view.SetStyleField(&DisplayStyle::MaskColor, {0, 200, 40, 0});
    f.view.SetStyleField(&DisplayStyle::MaskOpacity, 0.25f);
    f.view.RefreshFrame();
    f.view.merger().WaitIdle();
    ui::test::Flush();
    const img::bgra plain = view_testing::frame_colour("frame0.bmp");
    img::image<img::bgra> one(1, 1), tinted(1, 1);
    one.rows[0][0] = plain;
    img::bitmask cleared(1, 1, 4);
    cleared.fill(false);
    tint_masked(one, cleared, 0, 0, true, f.view.Style().MaskColor, f.view.Style().MaskOpacity, tinted);
    const gdi::surface shot = ui::test::Snapshot(f.view.id());
    const gdi::point origin = f.at(0, 0);
    int wrong = 0;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        const bool bit = pattern.get(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y));
        const img::bgra expected = bit == inverse ? plain : tinted.rows[0][0];
        if (!same_colour(shot.pixel(origin.x + x, origin.y + y), expected)) ++wrong;
      }
    EXPECT_EQ(wrong, 0);
  }
}

TEST(EditingDisplay, ANewMaskColourRepaintsAndTheSameOneAgainDoesNot) {
  img::bitmask full(width, height, 4);
  full.fill(true);
  editing f(1.0, &full);
  gdi::device_context& off = f.view.GetOffscreenDC();
  off.record_calls(true);
  f.view.SetStyleField(&DisplayStyle::MaskColor, {0, 0, 255, 0});
  f.view.UpdateFrame(false);
  f.view.merger().WaitIdle();
  ui::test::Flush();
  const std::size_t drawn = off.stretch_dib_calls().size();
  EXPECT_GT(drawn, 0u);
  f.view.UpdateFrame(false);
  f.view.merger().WaitIdle();
  ui::test::Flush();
  EXPECT_EQ(off.stretch_dib_calls().size(), drawn);
}

TEST(EditingDisplay, WithNoFrameOnScreenTheImageAreaKeepsItsPixels) {
  view_fixture f(20, width, height);
  f.loader.hold("frame0.bmp");
  ASSERT_TRUE(f.view.Create(nullptr, {0, 0, 400, 300}));
  f.view.SetImageSize(width, height);
  TWSegment& segment = f.doc.add_segment(0, 0, 20);
  segment.LoadedMask().resize(width, height, 4);
  segment.LoadedMask().fill(false);
  f.view.session().Begin(segment);
  const gdi::colorref marker = gdi::RGB(12, 34, 56);
  gdi::FillSolidRect(f.view.GetOffscreenDC(), {0, 0, 400, 300}, marker);
  f.view.Invalidate();
  f.view.UpdateWindow();
  const gdi::surface shot = ui::test::Snapshot(f.view.id());
  const gdi::point origin = f.view.ImageToClient(0, 0);
  int changed = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (!same_colour(shot.pixel(origin.x + x, origin.y + y), {56, 34, 12, 0})) ++changed;
  EXPECT_EQ(changed, 0);
  f.loader.release("frame0.bmp");
  f.view.merger().WaitIdle();
  ui::test::Flush();
  EXPECT_TRUE(same_colour(ui::test::Snapshot(f.view.id()).pixel(origin.x, origin.y), view_testing::frame_colour("frame0.bmp")));
}

// A ring of set bits around x 20..40, y 10..30 whose top-left corner pixel is missing: the gap is
// only diagonal, so the ring still closes its inside.
img::bitmask ring() {
  img::bitmask mask(width, height, 4);
  mask.fill(false);
  for (std::uint32_t i = 20; i <= 40; ++i) mask.set(i, 10, true), mask.set(i, 30, true);
  for (std::uint32_t i = 10; i <= 30; ++i) mask.set(20, i, true), mask.set(40, i, true);
  mask.set(20, 10, false);
  return mask;
}

void click(const editing& f, gdi::point p, ui::test::Button button = ui::test::Button::left) {
  ui::test::MouseMove(f.view.id(), p);
  ui::test::MouseDown(f.view.id(), p, button);
  ui::test::MouseUp(f.view.id(), p, button);
}

TEST(FillTool, AClickInsideTheRingFillsItsInsideAsOneUndoableStepAtEachZoom) {
  const img::bitmask before = ring();
  img::bitmask filled = ring();
  for (std::uint32_t y = 11; y < 30; ++y)
    for (std::uint32_t x = 21; x < 40; ++x) filled.set(x, y, true);
  for (const double zoom : {1.0, 0.5, 3.0}) {
    SCOPED_TRACE(zoom);
    editing f(zoom, &before);
    f.view.SetTool(&f.view.session().fill());
    click(f, f.at(30, 20));
    EXPECT_EQ(difference(f.segment->Mask(), filled), "");
    EXPECT_EQ(difference(f.view.session().mask(), filled), "");
    ASSERT_EQ(f.steps(), 1u);
    EXPECT_EQ(f.doc.document.UndoQueue().NextUndo()->Name(), "Change Mask");
    f.doc.document.UndoQueue().Undo();
    EXPECT_EQ(difference(f.segment->Mask(), before), "");
  }
}

TEST(FillTool, TheRightButtonClearsAndOnlyClicksInsideTheFrameCommit) {
  img::bitmask full(width, height, 4);
  full.fill(true);
  img::bitmask empty(width, height, 4);
  empty.fill(false);
  editing f(1.0, &full);
  f.view.SetTool(&f.view.session().fill());
  for (const gdi::point outside : {f.at(-2, 10), f.at(width + 1.5, 10), f.at(10, -2), f.at(10, height + 1.5)}) {
    click(f, outside, ui::test::Button::right);
    EXPECT_EQ(f.steps(), 0u) << outside.x << ", " << outside.y;
  }
  EXPECT_EQ(difference(f.segment->Mask(), full), "");
  click(f, f.at(63, 47), ui::test::Button::right);
  EXPECT_EQ(difference(f.segment->Mask(), empty), "");
  // A pixel that has the value already: no bit changes, and still one step.
  click(f, f.at(5, 5), ui::test::Button::right);
  EXPECT_EQ(f.steps(), 2u);
  EXPECT_EQ(difference(f.segment->Mask(), empty), "");
}

}  // namespace
