#include "trackline/internal/small_slider.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct counting_slider final : trackline::SmallSlider {
  std::vector<double> changes;
  void OnValueChanged(double value) override { changes.push_back(value); }
};

TEST(SmallSlider, ValueIsClampedAndEachChangeReportedOnce) {
  counting_slider slider;
  struct Case {
    double set;
    double stored;
    std::vector<double> changes;
  };
  const Case cases[] = {
      {1.7, 1.0, {1.0}}, {1.7, 1.0, {}}, {1.0, 1.0, {}}, {0.25, 0.25, {0.25}}, {-3.0, 0.0, {0.0}}, {0.0, 0.0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.set);
    slider.changes.clear();
    slider.SetValue(c.set);
    EXPECT_EQ(slider.GetValue(), c.stored);
    EXPECT_EQ(slider.changes, c.changes);
  }
}

}  // namespace
