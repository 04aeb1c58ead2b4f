#include "compositor/merge_details.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using Affine = types::basic_affine<double>;

Affine translation(double x, double y) { return {x, y, 1, 0, 0, 1}; }

TEST(IntegerShift, AcceptsOnlyIdentityMatrixWithWholeTranslation) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct {
    const char* what;
    Affine transform;
    bool accepted;
    IntegerShift shift;
  } const cases[] = {
      {"positive and negative", translation(3.0, -4.0), true, {3, -4}},
      {"below one ulp of zero", translation(1e-16, -1e-16), true, {0, 0}},
      {"within tolerance of 3", translation(3.0000000000000004, 0), true, {3, 0}},
      {"negative shift", translation(-2, 3), true, {-2, 3}},
      {"fraction of a pixel", translation(3.0000001, 0), false, {}},
      {"3.001", translation(3.001, 0), false, {}},
      {"scaled matrix", {0, 0, 1.000001, 0, 0, 1}, false, {}},
      {"skewed matrix", {0, 0, 1, 1e-14, 0, 1}, false, {}},
      // A translation the samplers could not hold as a negated 32-bit shift is no shift.
      {"infinite", translation(inf, 0), false, {}},
      {"not a number", translation(0, nan), false, {}},
      {"beyond 32 bits", translation(4294967296.0, 0), false, {}},
      {"minimum int", translation(-2147483648.0, 0), false, {}},
      {"largest int", translation(2147483647.0, -2147483647.0), true, {2147483647, -2147483647}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    IntegerShift shift{99, 99};
    EXPECT_EQ(is_integer_shift(c.transform, &shift), c.accepted);
    const IntegerShift expected = c.accepted ? c.shift : IntegerShift{99, 99};
    EXPECT_EQ(shift.sx, expected.sx);
    EXPECT_EQ(shift.sy, expected.sy);
    EXPECT_EQ(is_integer_shift(c.transform), c.accepted);
  }
}

class MergeDetailsEquality : public testing::Test {
 protected:
  MergeDetailsEquality() {
    base.Underlay = true;
    base.Width = 4;
    base.Height = 3;
    base.UnderlayFile = &frame;
    base.Background = {1, 2, 3, 0};
  }
  std::string frame = "a/frame1.png";
  std::string same_path = "a/frame1.png";
  MergeDetails base;
};

TEST_F(MergeDetailsEquality, BackgroundMattersOnlyWhereItCanShow) {
  MergeDetails other = base;
  other.Background = {9, 9, 9, 0};
  EXPECT_TRUE(same_merge_details(base, other)) << "identity underlay covers every pixel";

  MergeDetails moved = base, moved_other = other;
  moved.UnderlayTransform = moved_other.UnderlayTransform = translation(1, 0);
  EXPECT_FALSE(same_merge_details(moved, moved_other));

  MergeDetails hidden = base, hidden_other = other;
  hidden.Underlay = hidden_other.Underlay = false;
  EXPECT_FALSE(same_merge_details(hidden, hidden_other));
}

TEST_F(MergeDetailsEquality, FieldsOfHiddenLayersAreIgnored) {
  MergeDetails other = base;
  other.OverlayOpacity = 0.25f;
  other.OverlayFile = "b.png";
  other.MaskOpacity = 0.1f;
  other.Interpolation = 1;
  EXPECT_TRUE(same_merge_details(base, other));
  EXPECT_TRUE(same_composite_style(base, other));
}

TEST_F(MergeDetailsEquality, UnderlayFileIsComparedByIdentityOverlayFileByContent) {
  MergeDetails other = base;
  other.UnderlayFile = &same_path;
  EXPECT_FALSE(same_merge_details(base, other));

  MergeDetails a = base, b = base;
  a.Overlay = b.Overlay = true;
  a.OverlayFile = "c/over.tga";
  b.OverlayFile = std::string("c/") + "over.tga";
  EXPECT_TRUE(same_merge_details(a, b));
  b.AlphaInterpretation = AlphaInterpretation::Straight;
  EXPECT_FALSE(same_merge_details(a, b));
}

TEST_F(MergeDetailsEquality, InterpolationValuesDifferWhereverTheyAreCompared) {
  MergeDetails zero = base, two = base;
  zero.Interpolation = 0;
  two.Interpolation = 2;
  EXPECT_TRUE(same_merge_details(zero, two)) << "an identity underlay ignores the sampling";
  zero.Mask = two.Mask = true;
  EXPECT_FALSE(same_composite_style(zero, two));
  zero.Mask = two.Mask = false;
  zero.UnderlayTransform = two.UnderlayTransform = {0, 0, 1.5, 0, 0, 1.5};
  EXPECT_FALSE(same_merge_details(zero, two));
}

TEST_F(MergeDetailsEquality, MaskIsComparedByIdentityAndTransform) {
  img::bitmask one(4, 3), two(4, 3);
  MergeDetails a = base;
  a.Mask = true;
  a.MaskImage = &one;
  MergeDetails b = a;
  EXPECT_TRUE(same_merge_details(a, b));
  b.MaskImage = &two;
  EXPECT_FALSE(same_merge_details(a, b));
  b.MaskImage = &one;
  b.MaskTransform = translation(0, 1);
  EXPECT_FALSE(same_merge_details(a, b));
  b = a;
  b.Width = 5;
  EXPECT_FALSE(same_merge_details(a, b));
}

TEST_F(MergeDetailsEquality, PlainUnderlayIsTheUnmovedUnderlayAlone) {
  EXPECT_TRUE(is_plain_underlay(base));
  MergeDetails shifted = base;
  shifted.UnderlayTransform = translation(1, 0);
  EXPECT_FALSE(is_plain_underlay(shifted));
  MergeDetails masked = base;
  masked.Mask = true;
  EXPECT_FALSE(is_plain_underlay(masked));
  MergeDetails hidden = base;
  hidden.Underlay = false;
  EXPECT_FALSE(is_plain_underlay(hidden));
}

}  // namespace
