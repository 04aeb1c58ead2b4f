#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <initializer_list>
#include <stdexcept>
#include <string_view>

#include "platform/ui/pixel_art.h"
#include "platform/ui/resource_cursor.h"
#include "platform/ui/resource_module.h"

namespace {

TEST(ResourceModule, NamesCompareWithoutCaseAndEachCallerGetsAMenuOfItsOwn) {
  ui::ResourceModule module("test");
  module.AddBitmap("SliderThumb", ui::PixelArt({"kk"}));
  EXPECT_NE(module.LoadBitmap("SLIDERTHUMB"), nullptr);
  EXPECT_NE(module.LoadBitmap("sliderthumb"), nullptr);
  EXPECT_EQ(module.LoadBitmap("SliderThumbMask"), nullptr);
  EXPECT_FALSE(module.LoadString(57345).has_value());
  auto menu = std::make_shared<ui::Menu>();
  menu->AppendMenu(ui::MF_STRING, 1, "One");
  module.AddMenu(128, menu);
  const auto first = module.LoadMenu(128);
  first->DeleteMenu(0);
  EXPECT_EQ(module.LoadMenu(128)->GetMenuItemCount(), 1);
  EXPECT_EQ(module.LoadMenu(129), nullptr);
}

TEST(PixelArt, RefusesRowsOfUnequalLengthAndCharactersMissingFromThePalette) {
  struct Case {
    std::initializer_list<std::string_view> rows;
    const char* why;
  };
  const Case refused[] = {
      {{"kk", "k"}, "a row narrower than the first"},
      {{"kk", "kkk"}, "a row wider than the first"},
      {{"kw", "kx"}, "a character the palette lacks"},
      {{"k ", "kk"}, "a blank, which is no transparent pixel"},
  };
  for (const Case& c : refused) EXPECT_THROW(ui::PixelArt(c.rows), std::invalid_argument) << c.why;
  const ui::PixelPalette two = {{'a', gdi::RGB(1, 2, 3)}, {'b', gdi::RGB(4, 5, 6)}};
  EXPECT_THROW(ui::PixelArt({"ab", "ak"}, two), std::invalid_argument) << "k is only in the classic palette";
  const ui::Picture picture = ui::PixelArt({"a.", "bb"}, two);
  EXPECT_EQ(picture.image.row(0)[0].r, 1);
  EXPECT_EQ(picture.image.row(1)[1].b, 6);
  EXPECT_EQ(picture.mask->row(0)[1].r, 0) << "'.' stays transparent";
  EXPECT_EQ(picture.mask->row(1)[0].r, 255);
}

TEST(ResourceCursor, BecomesTheQtCursorWithItsHotSpot) {
  const ui::Picture cross = ui::PixelArt({"..k..", "..k..", "kk.kk", "..k..", "..k.."}, ui::ClassicPalette(), {2, 2});
  const ui::Cursor before = ui::SetResourceCursor(cross);
  EXPECT_EQ(ui::GetCursor(), ui::Cursor::resource);
  const QCursor* shown = QApplication::overrideCursor();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->pixmap().size(), QSize(5, 5));
  EXPECT_EQ(shown->hotSpot(), QPoint(2, 2));
  ui::SetCursor(before);
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::ArrowCursor);
}

}  // namespace
