#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>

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
