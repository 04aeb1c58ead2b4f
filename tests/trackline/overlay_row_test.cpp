// The overlay's row through injected input on the recording fake.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/trackline/window_fixture.h"

namespace {

using test::kGraphTop;

// 200 frames at 5 pixels per frame; a 100-frame overlay at offset 0 trimmed to [10, 40).
class OverlayRow : public test::trackline_window {
 protected:
  void Show() {
    comp.Load(200);
    Open(1042, 167);
    comp.overlay.Load(100, 0, {10, 40});
    comp.log.clear();
  }
  [[nodiscard]] gdi::point At(double f, int dx = 0) const { return {X(f) + dx, kGraphTop + 6}; }
  std::vector<std::string> Edits() const {
    std::vector<std::string> edits;
    for (const std::string& e : comp.log)
      if (e.rfind("Set", 0) == 0 && e.rfind("SetShown", 0) != 0 && e.rfind("SelectOverlay", 0) != 0) edits.push_back(e);
    return edits;
  }
};

TEST_F(OverlayRow, Drags) {
  struct Case {
    const char* name;
    bool still;
    gdi::point press;
    int by_frames;
    int offset;
    Span trimming;
    int match;
    std::vector<std::string> edits;
  };
  Show();
  const Case cases[] = {
      {"the trimmed part moves the overlay", false, At(20), 5, 5, {10, 40}, 0, {"SetSourceOffset 5"}},
      {"the untrimmed part slides the source", false, At(60), 5, 5, {5, 35}, 0,
       {"SetSourceOffset 5", "SetTrimming 5 35"}},
      {"the slide keeps the window in the source", false, At(60), 80, 10, {0, 30}, 0,
       {"SetSourceOffset 10", "SetTrimming 0 30"}},
      {"a still overlay's bar stays", true, At(20), 5, 0, {10, 40}, 0, {}},
      {"a still overlay's end bracket trims", true, At(40, 3), 20, 0, {10, 60}, 0, {"SetTrimming 10 60"}},
      {"the start bracket stops at the end", false, At(10, -3), 60, 0, {40, 40}, 0, {"SetTrimming 40 40"}},
      {"the end bracket stays within the frames", false, At(40, 3), 150, 0, {10, 100}, 0, {"SetTrimming 10 100"}},
      {"the start bracket stays within the frames", false, At(10, -3), -50, 0, {0, 40}, 0, {"SetTrimming 0 40"}},
      {"the match frame stays in the composition", false, At(0), 500, 0, {10, 40}, 199, {"SetMatchFrame 199"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    comp.overlay.still = c.still;
    comp.overlay.Load(100, 0, {10, 40});
    comp.overlay.match = 0;
    comp.overlay.listener->MatchFrameChanged();
    comp.log.clear();
    Drag(c.press, {{c.press.x + 2, c.press.y}, {c.press.x + 5 * c.by_frames, c.press.y}});
    EXPECT_EQ(comp.overlay.offset, c.offset);
    EXPECT_EQ(comp.overlay.trimming, c.trimming);
    EXPECT_EQ(comp.overlay.match, c.match);
    EXPECT_EQ(Edits(), c.edits);
  }
}

TEST_F(OverlayRow, PressesSelectOnTheSourceAndDeselectBeside) {
  Show();
  struct Case {
    gdi::point at;
    bool selected;
  };
  for (const Case& c : {Case{At(150), false}, Case{At(60), true}, Case{At(101), false}, Case{At(40, 3), true},
                        Case{At(120), false}, Case{At(0), true}}) {
    ui::test::Advance(1000);
    ui::test::Click(root.id(), c.at);
    EXPECT_EQ(comp.overlay.selected, c.selected) << c.at.x;
  }
}

TEST_F(OverlayRow, LoadedFillsTheCacheAndClearedEmptiesIt) {
  Show();
  trackline::OverlayControl& row = control->overlay_row();
  comp.overlay.Load(50, 7, {3, 20});
  EXPECT_EQ(row.offset(), 7);
  EXPECT_EQ(row.trimming(), (Span{3, 20}));
  comp.overlay.empty = true;
  comp.overlay.listener->Cleared();
  EXPECT_EQ(row.offset(), -1);
  EXPECT_EQ(row.trimming(), (Span{-1, -1}));
  EXPECT_EQ(row.match_frame(), -1);
  // Nothing to press on: no edits.
  comp.log.clear();
  Drag(At(20), {{At(30).x, At(30).y}});
  EXPECT_TRUE(Edits().empty());
}

}  // namespace
