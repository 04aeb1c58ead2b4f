#include "trackline/internal/ruler_labels.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Labels about 15 pixels wide, as the small font draws them.
int NarrowLabels(const std::string& text) { return 4 * static_cast<int>(text.size()); }

TEST(RulerLabels, Text) {
  struct Case {
    int frame;
    int start;
    const char* text;
  };
  for (const Case& c : {Case{0, 0, "00f"}, Case{7, 0, "07f"}, Case{125, 0, "125f"}, Case{0, 1000, "1000f"},
                        Case{50, 1000, "1050f"}, Case{-3, 0, "-3f"}}) {
    EXPECT_EQ(trackline::FormatLabel(c.frame, c.start), c.text);
  }
}

TEST(RulerLabels, StepFollowsTheScale) {
  struct Case {
    double scale;
    int start_frame;
    int (*measure)(const std::string&);
    int step;
  };
  const Case cases[] = {
      {1.0, 0, NarrowLabels, 50},
      {50.0, 0, NarrowLabels, 1},
      {10.0, 0, NarrowLabels, 5},
      {4.0, 0, NarrowLabels, 20},
      {0.19, 0, NarrowLabels, 500},
      // Labels 60 pixels wide need more than the least spacing: 64 frames at 1 pixel per frame.
      {1.0, 0, [](const std::string&) { return 60; }, 100},
      {1.0, 1000, NarrowLabels, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scale);
    auto label = [&](int f) { return trackline::FormatLabel(f, c.start_frame); };
    EXPECT_EQ(trackline::LabelStep(0.0, c.scale, label, c.measure), c.step);
  }
}

TEST(RulerLabels, OnlyTheVisibleLabelsAndNonePastTheEnd) {
  struct Case {
    const char* name;
    trackline::StripMapping map;
    int width;
    int n;
    int step;
    int first;
    int last;
  };
  const Case cases[] = {
      // 30 frames over a 330-pixel strip: labels 0 and 20 only (the loop stops past 30).
      {"short composition", {0.0, 30.0, 10.0, 330}, 330, 30, 20, 0, 30},
      {"scrolled", {500.0, 100.0, 10.0, 1030}, 1030, 100000, 50, 450, 650},
      {"far into a long composition", {999000.0, 20.0, 50.0, 1030}, 1030, 1000000, 1, 998999, 999021},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const trackline::LabelRange r = trackline::VisibleLabels(c.map, c.width, c.n, c.step);
    EXPECT_EQ(r.first, c.first);
    EXPECT_EQ(r.last, c.last);
  }
}

}  // namespace
