// Placeholder pictures of the application's bitmaps and cursors: only their names and the
// sizes the program relies on are fixed.
#include "app/resources/app_resources.h"
#include "platform/ui/pixel_art.h"
#include "widgets/slider_thumb.h"

namespace app {
namespace {

using ui::PixelArt;

void add(ui::ResourceModule& m, std::string_view name, const ui::Picture& picture) {
  ui::AddGlyph(m, name, std::string(name) + "_MASK", picture);
}

void add_tool_glyphs(ui::ResourceModule& m) {
  add(m, "TOOL_HAND", PixelArt({
      "......kk........", "...kk.kwk.kk....", "..kwwkkwk.kwk...", "..kwwkkwkkwwk...",
      "...kwwkwkwwk.kk.", "...kwwkwkwwkkwwk", ".kk.kwwwwwwkwwk.", "kwwkkwwwwwwwwwk.",
      "kwwwkwwwwwwwwk..", ".kwwwwwwwwwwwk..", "..kwwwwwwwwwwk..", "..kwwwwwwwwwk...",
      "...kwwwwwwwwk...", "....kwwwwwwk....", ".....kwwwwwk....", ".....kkkkkkk....",
  }));
  add(m, "TOOL_ZOOM", PixelArt({
      "....kkkk........", "..kkwwwwkk......", ".kwwwwwwwwk.....", ".kwwwkkwwwk.....",
      "kwwwwkkwwwwk....", "kwwkkkkkkwwk....", "kwwkkkkkkwwk....", "kwwwwkkwwwwk....",
      ".kwwwkkwwwk.....", ".kwwwwwwwwk.....", "..kkwwwwkkdk....", "....kkkk.kddk...",
      "..........kddk..", "...........kddk.", "............kddk", ".............kk.",
  }));
  add(m, "TOOL_ARROW", PixelArt({
      "k...............", "kk..............", "kwk.............", "kwwk............",
      "kwwwk...........", "kwwwwk..........", "kwwwwwk.........", "kwwwwwwk........",
      "kwwwwwwwk.......", "kwwwwwkkkk......", "kwwkwwk.........", "kwk.kwwk........",
      "kk..kwwk........", "k....kwwk.......", ".....kwwk.......", "......kk........",
  }));
  add(m, "TOOL_BRUSH", PixelArt({
      "............kk..", "...........kggk.", "..........kggk..", ".........kggk...",
      "........kggk....", ".......kggk.....", "......kggk......", ".....kbbk.......",
      "....kbbbk.......", "...kbbbbk.......", "..kbbbbk........", ".kbbbbk.........",
      ".kbbbk..........", "kbbk............", "kk..............", "................",
  }));
  add(m, "TOOL_FILL", PixelArt({
      "......kk........", ".....kwwk.......", "....kwwwwk......", "...kwwwwwwk.....",
      "..kwwwwwwwwk....", ".kwwwwwwwwwwk...", "kwwwwwwwwwwwwk..", ".kwwwwwwwwwwkuu.",
      "..kwwwwwwwwkuuuu", "...kwwwwwwkuuuuu", "....kwwwwk.uuuuu", ".....kwwk...uuu.",
      "......kk.....u..", "..............u.", "..............u.", "................",
  }));
  add(m, "IMPORT_MASK", PixelArt({
      "................", ".kkkkkkkkkkk....", ".kwwwwwwwwwk....", ".kwwkkkkwwwk....",
      ".kwkkkkkkwwk....", ".kwkkkkkkwwk....", ".kwwkkkkwwwk..e.", ".kwwwwwwwwwk.ee.",
      ".kkkkkkkkkkkeeee", "............eeee", ".............ee.", "..............e.",
      "................", "................", "................", "................",
  }));
  add(m, "EXPORT_MASK", PixelArt({
      "................", ".kkkkkkkkkkk....", ".kwwwwwwwwwk....", ".kwwkkkkwwwk....",
      ".kwkkkkkkwwk....", ".kwkkkkkkwwk....", ".kwwkkkkwwwk.r..", ".kwwwwwwwwwk.rr.",
      ".kkkkkkkkkkrrrrr", "...........rrrrr", ".............rr.", ".............r..",
      "................", "................", "................", "................",
  }));
  add(m, "TOOL_UNDO", PixelArt({
      "................", "................", "....b...........", "...bb...........",
      "..bbbbbbbbb.....", ".bbbbbbbbbbb....", "..bbbbbbbbbbb...", "...bb......bbb..",
      "....b.......bb..", "............bb..", "...........bbb..", "..........bbb...",
      "........bbbb....", "................", "................", "................",
  }));
  add(m, "TOOL_REDO", PixelArt({
      "................", "................", "...........b....", "...........bb...",
      ".....bbbbbbbbb..", "....bbbbbbbbbbb.", "...bbbbbbbbbbb..", "..bbb......bb...",
      "..bb.......b....", "..bb............", "..bbb...........", "...bbb..........",
      "....bbbb........", "................", "................", "................",
  }));
}

// The large After Effects buttons: 23 x 20 and 25 x 22.
void add_after_effects_glyphs(ui::ResourceModule& m) {
  add(m, "AE_LAUNCH", PixelArt({
      ".......................", ".bbbbbbbbbbbbbbbbbbbbb.", ".buuuuuuuuuuuuuuuuuuub.", ".buuuuwwuuuuuuuuuuuuub.",
      ".buuuwuuwuuuuuuuuuuuub.", ".buuwuuuuwuuwwwwuuuuub.", ".buuwwwwwwuuwuuuuuuuub.", ".buuwuuuuwuuwwwuuuuuub.",
      ".buuwuuuuwuuwuuuuuuuub.", ".buuwuuuuwuuwwwwuuuuub.", ".buuuuuuuuuuuuuuuuuuub.", ".buuuuuuuuuuuuuuuuuuub.",
      ".bbbbbbbbbbbbbbbbbbbbb.", ".......................", "..........kk...........", "..........kkk..........",
      "..........kkkk.........", "..........kkkkk........", "..........kk.kk........", ".......................",
  }));
  add(m, "AE_IMPORT_OVERLAY", PixelArt({
      ".........................", ".kkkkkkkkkkkkkkkk........", ".kwwwwwwwwwwwwwwk........", ".kwggggggggggggwk........",
      ".kwgooooooooooowk........", ".kwgooooooooooowk........", ".kwgoooyyyyoooowk........", ".kwgoooyyyyoooowk...e....",
      ".kwgoooyyyyoooowk...ee...", ".kwgooooooooooowkeeeeee..", ".kwgooooooooooowkeeeeeee.", ".kwgooooooooooowkeeeeee..",
      ".kwwwwwwwwwwwwwwk...ee...", ".kkkkkkkkkkkkkkkk...e....", ".........................", ".........................",
      "....kkkkkkkkkkkkkkkkk....", "....kwwwwwwwwwwwwwwwk....", "....kkkkkkkkkkkkkkkkk....", ".........................",
      ".........................", ".........................",
  }));
  add(m, "AE_EXPORT_TRANSFORMATIONS", PixelArt({
      ".........................", ".kkkkkkkkkkkkkkkk........", ".kwwwwwwwwwwwwwwk........", ".kwwwwwwwwwwwwwwk........",
      ".kwwrwwwwwwwwwwwk........", ".kwwwrwwwwwwwwwwk........", ".kwwwwrrwwwwwwwwk........", ".kwwwwwwrrwwwwwwk...r....",
      ".kwwwwwwwwrrrwwwk...rr...", ".kwwwwwwwwwwwrrwkrrrrrr..", ".kwwwwwwwwwwwwwrkrrrrrrr.", ".kwwwwwwwwwwwwwwkrrrrrr..",
      ".kwwwwwwwwwwwwwwk...rr...", ".kkkkkkkkkkkkkkkk...r....", ".........................", ".........................",
      "....kkkkkkkkkkkkkkkkk....", "....kwwwwwwwwwwwwwwwk....", "....kkkkkkkkkkkkkkkkk....", ".........................",
      ".........................", ".........................",
  }));
}

void add_zoom_glyphs(ui::ResourceModule& m) {
  add(m, "DROPDOWN_BUTTON", PixelArt({"kkkkkkk", ".kkkkk.", "..kkk..", "...k..."}));
  ui::AddGlyph(m, "ZoomIn", "ZoomInMask", PixelArt({
      ".........", "....k....", "....k....", "....k....", ".kkkkkkk.", "....k....", "....k....", "....k....", ".........",
  }));
  MyFC::AddSliderThumb(m);
  ui::AddGlyph(m, "ZoomOut", "ZoomOutMask", PixelArt({
      ".........", ".........", ".........", ".........", ".kkkkkkk.", ".........", ".........", ".........", ".........",
  }));
}

// The display mode panel's eye and check glyphs (9 x 9) and its mode buttons (14 x 12).
void add_display_glyphs(ui::ResourceModule& m) {
  add(m, "EYE", PixelArt({
      ".........", "...kkk...", ".kk...kk.", "k..kkk..k", "k.kkwkk.k", "k..kkk..k", ".kk...kk.", "...kkk...",
      ".........",
  }));
  add(m, "MYFC_CHECKBOX", PixelArt({
      ".........", ".......k.", "......kk.", ".k...kkk.", ".kk.kkk..", ".kkkkk...", "..kkk....", "...k.....",
      ".........",
  }));
  add(m, "DISPLAY_PREVIEW", PixelArt({
      "kkkkkkkkkkkkkk", "k............k", "k........yy..k", "k........yy..k", "k............k", "k...e........k",
      "k..eee.......k", "k.eeeee..e...k", "keeeeeeeeeee.k", "keeeeeeeeeeeek", "kkkkkkkkkkkkkk", "..............",
  }));
  add(m, "DISPLAY_EDITMASK", PixelArt({
      "...........kk.", "..........kggk", ".........kggk.", "........kggk..", ".......kbbk...", "rrrrrrkbbbk...",
      "rrrrrkbbbk....", "rrrrkbbbkrrr..", "rrrrkbbkrrrr..", "rrrrrkkrrrrr..", "rrrrrrrrrrrr..", "rrrrrrrrrrrr..",
  }));
  add(m, "DISPLAY_EDITOVERLAY", PixelArt({
      "......k.......", ".....kkk......", "....k.k.k.....", "......k.......", "..k...k...k...", ".kk...k...kk..",
      "kkkkkkkkkkkkk.", ".kk...k...kk..", "..k...k...k...", "......k.......", "....k.k.k.....", ".....kkk......",
  }));
}

// The time controls' buttons, 19 x 15 pixels: nine rows high.
void add_time_glyphs(ui::ResourceModule& m) {
  add(m, "TIME_TOBEGINNING", PixelArt({"kk.....k....k", "kk....kk...kk", "kk...kkk..kkk", "kk..kkkk.kkkk", "kk.kkkkkkkkkk", "kk..kkkk.kkkk", "kk...kkk..kkk", "kk....kk...kk", "kk.....k....k"}));
  add(m, "TIME_STEPBACKWARD", PixelArt({"....k.kk", "...kk.kk", "..kkk.kk", ".kkkk.kk", "kkkkk.kk", ".kkkk.kk", "..kkk.kk", "...kk.kk", "....k.kk"}));
  add(m, "TIME_PLAYBACKWARD", PixelArt({"....k", "...kk", "..kkk", ".kkkk", "kkkkk", ".kkkk", "..kkk", "...kk", "....k"}));
  add(m, "TIME_PAUSE", PixelArt({"kkk..kkk", "kkk..kkk", "kkk..kkk", "kkk..kkk", "kkk..kkk", "kkk..kkk", "kkk..kkk", "kkk..kkk", "kkk..kkk"}));
  add(m, "TIME_PLAYFORWARD", PixelArt({"k....", "kk...", "kkk..", "kkkk.", "kkkkk", "kkkk.", "kkk..", "kk...", "k...."}));
  add(m, "TIME_STEPFORWARD", PixelArt({"kk.k....", "kk.kk...", "kk.kkk..", "kk.kkkk.", "kk.kkkkk", "kk.kkkk.", "kk.kkk..", "kk.kk...", "kk.k...."}));
  add(m, "TIME_TOEND", PixelArt({"k....k.....kk", "kk...kk....kk", "kkk..kkk...kk", "kkkk.kkkk..kk", "kkkkkkkkkk.kk", "kkkk.kkkk..kk", "kkk..kkk...kk", "kk...kk....kk", "k....k.....kk"}));
  add(m, "TIME_LOOP", PixelArt({"......k....", "kkkkkkkk...", "k.....k....", "k..........", "k.........k", "..........k", "....k.....k", "...kkkkkkkk", "....k......"}));
  add(m, "TIME_FOLLOW", PixelArt({"....k....", "..kkkkk..", ".k..k..k.", ".k..k..k.", "kkkk.kkkk", ".k..k..k.", ".k..k..k.", "..kkkkk..", "....k...."}));
}

// Cursors of the view's tools and of the zoom field, with their hot spots.
void add_cursors(ui::ResourceModule& m) {
  const auto hand = [] {
    return PixelArt({
        "......kk........", "...kk.kwk.kk....", "..kwwkkwk.kwk...", "..kwwkkwkkwwk...",
        "...kwwkwkwwk.kk.", "...kwwkwkwwkkwwk", ".kk.kwwwwwwkwwk.", "kwwkkwwwwwwwwwk.",
        "kwwwkwwwwwwwwk..", ".kwwwwwwwwwwwk..", "..kwwwwwwwwwwk..", "..kwwwwwwwwwk...",
        "...kwwwwwwwwk...", "....kwwwwwwk....", ".....kwwwwwk....", ".....kkkkkkk....",
    }, ui::ClassicPalette(), {8, 8});
  };
  m.AddCursor("PanTool_CursorHand", hand());
  m.AddCursor("PanTool_CursorHandDrag", PixelArt({
      "................", "................", "................", "................",
      "....kk.kk.kk....", "...kwwkwwkwwkk..", "...kwwwwwwwwkwk.", ".kkkwwwwwwwwwwk.",
      "kwwkwwwwwwwwwwk.", "kwwwwwwwwwwwwk..", ".kwwwwwwwwwwwk..", "..kwwwwwwwwwk...",
      "...kwwwwwwwwk...", "....kwwwwwwk....", ".....kwwwwwk....", ".....kkkkkkk....",
  }, ui::ClassicPalette(), {8, 8}));
  m.AddCursor("CURSORHANDCLICK", PixelArt({
      ".....kk.........", "....kwwk........", "....kwwk........", "....kwwk........",
      "....kwwkkk......", "....kwwkwwkkk...", "....kwwkwwkwwkk.", ".kk.kwwkwwkwwkwk",
      "kwwkkwwwwwwwwkwk", "kwwwkwwwwwwwwwwk", ".kwwwwwwwwwwwwwk", "..kwwwwwwwwwwwk.",
      "...kwwwwwwwwwwk.", "....kwwwwwwwwk..", ".....kwwwwwwwk..", ".....kkkkkkkkk..",
  }, ui::ClassicPalette(), {5, 0}));
  m.AddCursor("ZoomTool_CursorZoom", PixelArt({
      "....kkkk........", "..kkwwwwkk......", ".kwwwwwwwwk.....", ".kwwwwwwwwk.....",
      "kwwwwwwwwwwk....", "kwwwwwwwwwwk....", "kwwwwwwwwwwk....", "kwwwwwwwwwwk....",
      ".kwwwwwwwwk.....", ".kwwwwwwwwk.....", "..kkwwwwkkdk....", "....kkkk.kddk...",
      "..........kddk..", "...........kddk.", "............kddk", ".............kk.",
  }, ui::ClassicPalette(), {6, 6}));
  m.AddCursor("ZoomTool_CursorZoomIn", PixelArt({
      "....kkkk........", "..kkwwwwkk......", ".kwwwwwwwwk.....", ".kwwwkkwwwk.....",
      "kwwwwkkwwwwk....", "kwwkkkkkkwwk....", "kwwkkkkkkwwk....", "kwwwwkkwwwwk....",
      ".kwwwkkwwwk.....", ".kwwwwwwwwk.....", "..kkwwwwkkdk....", "....kkkk.kddk...",
      "..........kddk..", "...........kddk.", "............kddk", ".............kk.",
  }, ui::ClassicPalette(), {6, 6}));
  m.AddCursor("ZoomTool_CursorZoomOut", PixelArt({
      "....kkkk........", "..kkwwwwkk......", ".kwwwwwwwwk.....", ".kwwwwwwwwk.....",
      "kwwwwwwwwwwk....", "kwwkkkkkkwwk....", "kwwkkkkkkwwk....", "kwwwwwwwwwwk....",
      ".kwwwwwwwwk.....", ".kwwwwwwwwk.....", "..kkwwwwkkdk....", "....kkkk.kddk...",
      "..........kddk..", "...........kddk.", "............kddk", ".............kk.",
  }, ui::ClassicPalette(), {6, 6}));
  m.AddCursor("ZoomTool_CursorNoZoom", PixelArt({
      "....kkkk........", "..kkwwwwkk......", ".kwwwwwwwwk.....", ".kwwwwwwwwk.....",
      "kwwwwwwwwwwk....", "kwwwwwwwwwwk....", "kwwwwwwwwwwk....", "kwwwwwwwwwwk....",
      ".kwwwwwwwwk.....", ".kwwwwwwwwk.....", "..kkwwwwkkdk....", "....kkkk.kddk...",
      "..........kddk..", "...........kddk.", "............kddk", ".............kk.",
  }, ui::ClassicPalette(), {6, 6}));
  m.AddCursor("CROSS", PixelArt({
      ".......k.......", ".......k.......", ".......k.......", ".......k.......",
      ".......k.......", ".......k.......", "...............", "kkkkkk...kkkkkk",
      "...............", ".......k.......", ".......k.......", ".......k.......",
      ".......k.......", ".......k.......", ".......k.......",
  }, ui::ClassicPalette(), {7, 7}));
  m.AddCursor("FILLTOOL", PixelArt({
      "......kk........", ".....kwwk.......", "....kwwwwk......", "...kwwwwwwk.....",
      "..kwwwwwwwwk....", ".kwwwwwwwwwwk...", "kwwwwwwwwwwwwk..", ".kwwwwwwwwwwkkk.",
      "..kwwwwwwwwkkkkk", "...kwwwwwwkkkkkk", "....kwwwwk.kkkkk", ".....kwwk...kkk.",
      "......kk.....k..", "..............k.", "..............k.", "................",
  }, ui::ClassicPalette(), {14, 14}));
}

// The frame's icon, 32 x 32: a target over a frame of film.
ui::Picture frame_icon() {
  return PixelArt({
      "................................", ".kkkkkkkkkkkkkkkkkkkkkkkkkkkkkk.", ".kwkwkwkwkwkwkwkwkwkwkwkwkwkwkk.",
      ".kkkkkkkkkkkkkkkkkkkkkkkkkkkkkk.", ".kuuuuuuuuuuuuuuuuuuuuuuuuuuuuk.", ".kuuuuuuuuuuuuuuuuuuuuuuuuuuuuk.",
      ".kuuuuuuuuuuuuuuuuuuuuuuuuuuuuk.", ".kuuuuuuuuuuuuoouuuuuuuuuuuuuuk.", ".kuuuuuuuuuuuuoouuuuuuuuuuuuuuk.",
      ".kuuuuuuuuooooooooooouuuuuuuuuk.", ".kuuuuuuuoouuuoouuuuoouuuuuuuuk.", ".kuuuuuuoouuuuoouuuuuoouuuuuuuk.",
      ".kuuuuuuouuuuuoouuuuuuouuuuuuuk.", ".kuuuuuuouuuuuoouuuuuuouuuuuuuk.", ".kuuuoooooooooyyoooooooooouuuuk.",
      ".kuuuoooooooooyyoooooooooouuuuk.", ".kuuuuuuouuuuuoouuuuuuouuuuuuuk.", ".kuuuuuuouuuuuoouuuuuuouuuuuuuk.",
      ".kuuuuuuoouuuuoouuuuuoouuuuuuuk.", ".kuuuuuuuoouuuoouuuuoouuuuuuuuk.", ".kuuuuuuuuooooooooooouuuuuuuuuk.",
      ".kuuuuuuuuuuuuoouuuuuuuuuuuuuuk.", ".kuuuuuuuuuuuuoouuuuuuuuuuuuuuk.", ".kuuuuuuuuuuuuuuuuuuuuuuuuuuuuk.",
      ".kuuuuuuuuuuuuuuuuuuuuuuuuuuuuk.", ".kuuuuuuuuuuuuuuuuuuuuuuuuuuuuk.", ".kuuuuuuuuuuuuuuuuuuuuuuuuuuuuk.",
      ".kkkkkkkkkkkkkkkkkkkkkkkkkkkkkk.", ".kwkwkwkwkwkwkwkwkwkwkwkwkwkwkk.", ".kkkkkkkkkkkkkkkkkkkkkkkkkkkkkk.",
      "................................", "................................",
  });
}

// The splitters' grips: arrows toward where a click moves the bar's edge.
void add_grip_glyphs(ui::ResourceModule& m) {
  m.AddBitmap("RightGrip", PixelArt({
      "lllll", "ldddl", "ldddl", "lllll", "ldddl", "ldddl", "lllll", "lkddl", "lkkdl", "lkkkl", "lkkkk",
      "lkkkl", "lkkdl", "lkddl", "lllll", "ldddl", "ldddl", "lllll", "ldddl", "ldddl", "lllll",
  }));
  m.AddBitmap("RightGripBack", PixelArt({
      "lllll", "ldddl", "ldddl", "lllll", "ldddl", "ldddl", "lllll", "lddkl", "ldkkl", "lkkkl", "kkkkl",
      "lkkkl", "ldkkl", "lddkl", "lllll", "ldddl", "ldddl", "lllll", "ldddl", "ldddl", "lllll",
  }));
  m.AddBitmap("BottomGrip", PixelArt({
      "lllllllllklllllllllll", "lddlddldkkkdlddlddlll", "lddlddlkkkkkdlddlddll",
      "lddlddkkkkkkkddlddlll", "lllllllllllllllllllll",
  }));
  m.AddBitmap("BottomGripBack", PixelArt({
      "lllllllllllllllllllll", "lddlddkkkkkkkddlddlll", "lddlddlkkkkkdlddlddll",
      "lddlddldkkkdlddlddlll", "lllllllllklllllllllll",
  }));
  // Both corner glyphs have the same shape, so they share one mask.
  ui::AddGlyph(m, "CornerGrip", "CornerGripMask", PixelArt({
      "..........lllll", "..........ldddl", "..........ldkdl", "..........ldkdl", "..........ldkdl",
      "..........ldkdl", "..........ldkdl", "..........ldkdl", "..........ldkdl", "..........lkkdl",
      "llllllllllkkkdl", "lddddddddkkkkdl", "ldkkkkkkkkkkkdl", "ldddddddddddddl", "lllllllllllllll",
  }));
  ui::AddGlyph(m, "CornerGripUp", "CornerGripMask", PixelArt({
      "..........lllll", "..........ldddl", "..........ldkdl", "..........lkkkl", "..........ldkdl",
      "..........ldkdl", "..........ldkdl", "..........ldkdl", "..........ldkdl", "..........ldkdl",
      "lllllllllllldkl", "ldkddddddddddkl", "lkkkkkkkkkkkkkl", "ldkdddddddddddl", "lllllllllllllll",
  }));
}

}  // namespace

void AddPictures(ui::ResourceModule& module) {
  add_tool_glyphs(module);
  add_after_effects_glyphs(module);
  add_zoom_glyphs(module);
  add_display_glyphs(module);
  add_time_glyphs(module);
  add_cursors(module);
  add_grip_glyphs(module);
  module.AddIcon(IDR_MAINFRAME, frame_icon());
}

}  // namespace app
