#include <gtest/gtest.h>

#include "app/resources/app_resources.h"
#include "platform/ui/pixel_art.h"

namespace {

struct glyph_case {
  const char* name;
  const char* mask;
  int width, height;
};

// The pictures the program loads by name, at the sizes it lays them out by.
TEST(AppPictures, EveryBitmapExistsAtItsSizeWithItsMask) {
  const glyph_case glyphs[] = {
      {"TOOL_HAND", "TOOL_HAND_MASK", 16, 16},   {"TOOL_ZOOM", "TOOL_ZOOM_MASK", 16, 16},
      {"TOOL_ARROW", "TOOL_ARROW_MASK", 16, 16}, {"TOOL_BRUSH", "TOOL_BRUSH_MASK", 16, 16},
      {"TOOL_FILL", "TOOL_FILL_MASK", 16, 16},   {"IMPORT_MASK", "IMPORT_MASK_MASK", 16, 16},
      {"EXPORT_MASK", "EXPORT_MASK_MASK", 16, 16}, {"TOOL_UNDO", "TOOL_UNDO_MASK", 16, 16},
      {"TOOL_REDO", "TOOL_REDO_MASK", 16, 16},
      {"AE_LAUNCH", "AE_LAUNCH_MASK", 23, 20},
      {"AE_IMPORT_OVERLAY", "AE_IMPORT_OVERLAY_MASK", 25, 22},
      {"AE_EXPORT_TRANSFORMATIONS", "AE_EXPORT_TRANSFORMATIONS_MASK", 25, 22},
      {"DROPDOWN_BUTTON", "DROPDOWN_BUTTON_MASK", 7, 4},
      {"ZoomIn", "ZoomInMask", 9, 9},            {"ZoomOut", "ZoomOutMask", 9, 9},
      {"SliderThumb", "SliderThumbMask", 6, 8},
  };
  const ui::ResourceModule& resources = app::AppResources();
  for (const glyph_case& g : glyphs) {
    SCOPED_TRACE(g.name);
    const ui::Picture* picture = resources.LoadBitmap(g.name);
    const ui::Picture* mask = resources.LoadBitmap(g.mask);
    ASSERT_NE(picture, nullptr);
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(picture->image.width(), g.width);
    EXPECT_EQ(picture->image.height(), g.height);
    EXPECT_EQ(mask->image.width(), g.width);
    EXPECT_EQ(mask->image.height(), g.height);
    // Names compare without case.
    std::string lower(g.name);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_EQ(resources.LoadBitmap(lower), picture);
  }
}

TEST(AppPictures, EveryCursorHasAMaskAndAHotSpotInside) {
  const char* cursors[] = {"CROSS", "FILLTOOL", "CURSORHANDCLICK", "PanTool_CursorHand", "PanTool_CursorHandDrag",
                           "ZoomTool_CursorZoom", "ZoomTool_CursorZoomIn", "ZoomTool_CursorZoomOut",
                           "ZoomTool_CursorNoZoom"};
  for (const char* name : cursors) {
    SCOPED_TRACE(name);
    const ui::Picture* cursor = app::AppResources().LoadCursor(name);
    ASSERT_NE(cursor, nullptr);
    ASSERT_TRUE(cursor->mask.has_value());
    EXPECT_EQ(cursor->mask->width(), cursor->image.width());
    EXPECT_TRUE((gdi::rect{0, 0, cursor->image.width(), cursor->image.height()}.contains(cursor->hot_spot)));
  }
  const ui::Picture* icon = app::AppResources().LoadIcon(app::IDR_MAINFRAME);
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->image.width(), 32);
  EXPECT_EQ(icon->image.height(), 32);
}

TEST(PixelArt, ARaggedGridIsRefusedAndTheMaskFollowsTheTransparentCells) {
  EXPECT_THROW(ui::PixelArt({"kk", "k"}), std::invalid_argument);
  const ui::Picture p = ui::PixelArt({"k.", ".w"});
  EXPECT_EQ(p.image.pixel(0, 0), (gdi::surface_pixel{0, 0, 0, 255}));
  EXPECT_EQ(p.image.pixel(1, 1), (gdi::surface_pixel{255, 255, 255, 255}));
  EXPECT_EQ(p.mask->pixel(0, 0), (gdi::surface_pixel{255, 255, 255, 255}));
  EXPECT_EQ(p.mask->pixel(1, 0), (gdi::surface_pixel{0, 0, 0, 0}));
}

}  // namespace
