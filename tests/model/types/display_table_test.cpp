#include <gtest/gtest.h>

#include <string>

#include "model/types/enumerations.h"
#include "model/types/pixel_aspect_ratio.h"
#include "model/types/span.h"

namespace {

template <class T>
std::string JoinedNames() {
  std::string out;
  for (int i = 0; i < display_count<T>(); ++i) out += std::string(display_entry<T>(i)->name) + "|";
  return out;
}

TEST(DisplayTable, NamesInDropDownOrder) {
  EXPECT_EQ(JoinedNames<TaskType>(), "Motion Tracking|Motion Compensation|");
  EXPECT_EQ(JoinedNames<ExportModel>(),
            "Auto|Translation|Rigid|Rigid && Scale|Affine (Vertical Skew)|"
            "Affine (Uniform Scale)|Affine (Mixed Transform)|Affine Corner Pin|");
  EXPECT_EQ(JoinedNames<Alignment>(), "None|Top-Left|Top-Right|Bottom-Left|Bottom-Right|");
  EXPECT_EQ(JoinedNames<AlphaInterpretation>(),
            "Straight|Premultiplied|Inverted Straight|Inverted Premultiplied|");
  EXPECT_EQ(JoinedNames<Still>(), "Live|Still|");
  EXPECT_EQ(JoinedNames<MotionEstimation>(), "Fastest|Fast|Normal|Intensive|");
  EXPECT_EQ(JoinedNames<TransformClass>(), "Translation|Rigid|Rigid && Scale|Affine|");
  EXPECT_EQ(JoinedNames<PixelAspectRatio>(),
            "Square Pixels|D1/DV NTSC|D1/DV NTSC Widescreen|D1/DV PAL|D1/DV PAL Widescreen|"
            "Anamorphic 2:1|D4/D16 Standard|D4/D16 Anamorphic|");
}

TEST(DisplayTable, EntriesOutsideTheTableAreNull) {
  EXPECT_EQ(display_entry<TaskType>(-1), nullptr);
  EXPECT_EQ(display_entry<TaskType>(2), nullptr);
  EXPECT_EQ(display_entry<PixelAspectRatio>(8), nullptr);
}

TEST(DisplayTable, ValuesNotInIndexOrderAreFoundByValue) {
  EXPECT_EQ(display_index(TransformClass::Affine), 3);
  EXPECT_EQ(display_index(TransformClass::Translation), 0);
  EXPECT_EQ(display_index(static_cast<TransformClass>(1)), -1);
  EXPECT_EQ(display_name(static_cast<TransformClass>(1)), "");
  EXPECT_EQ(display_index(ExportModel::CornerPin), 7);
  EXPECT_EQ(display_index(static_cast<ExportModel>(8)), -1);
  EXPECT_EQ(display_name(Still(true)), "Still");
  EXPECT_EQ(display_name(Still()), "Live");
}

TEST(PixelAspectRatio, ShownByItsProportion) {
  struct Case {
    PixelAspectRatio ratio;
    int index;
    const char* name;
  };
  const Case cases[] = {
      {{1296, 1440}, 1, "D1/DV NTSC"}, {{1536, 1440}, 3, "D1/DV PAL"},       {{3, 2}, -1, "Custom"},
      {{5, 4}, -1, "Custom"},          {{0, 0}, 0, "Square Pixels"},  // 0:0 equals every ratio
      {{2, 2}, 0, "Square Pixels"},    {{512, 270}, 7, "D4/D16 Anamorphic"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(display_index(c.ratio), c.index);
    EXPECT_EQ(display_name(c.ratio), c.name);
  }
}

TEST(PixelAspectRatio, CrossProductsWrapIn32Bits) {
  // Products wrap: 65536 * 65536 is 0, and (unsigned)-1 * 4294967295 is 1.
  EXPECT_TRUE((PixelAspectRatio{65536, 2} == PixelAspectRatio{0, 65536}));
  EXPECT_TRUE((PixelAspectRatio{-1, 1} == PixelAspectRatio{1, 4294967295u}));
  EXPECT_FALSE((PixelAspectRatio{3, 2} == PixelAspectRatio{2, 3}));
  EXPECT_DOUBLE_EQ((PixelAspectRatio{648, 720}).value(), 0.9);
  EXPECT_DOUBLE_EQ((PixelAspectRatio{-1, 4000000000u}).value(), -1.0 / 4000000000.0);
}

TEST(Span, EqualWhenBothBoundsAre) {
  EXPECT_EQ((Span{2, 5}), (Span{2, 5}));
  EXPECT_NE((Span{2, 5}), (Span{2, 6}));
  EXPECT_NE((Span{1, 5}), (Span{2, 5}));
  EXPECT_EQ(Span{}, (Span{0, 0}));
}

}  // namespace
