#pragma once
// The application's resource module.
#include "app/resources/menu_places.h"
#include "platform/ui/resource_module.h"

namespace app {

// The main frame's menu, accelerator table and icon, and the mask-editing session's table.
inline constexpr unsigned IDR_MAINFRAME = 128;
inline constexpr unsigned IDR_MASK_EDITING = 189;

// Dialog templates and their items.
inline constexpr unsigned IDD_ABOUTBOX = 100;
inline constexpr unsigned IDD_WAITING = 137;          // while a segment's calculation stops
inline constexpr unsigned IDD_IMPORT_OVERLAY = 186;   // below the file list of Import Overlay
inline constexpr unsigned IDD_GO_TO_FRAME = 190;
inline constexpr unsigned IDD_RENDER_PROGRESS = 202;
inline constexpr unsigned IDC_FORCE_STATIC_OVERLAY = 1000;
inline constexpr unsigned IDC_FRAME_NUMBER = 1001;
inline constexpr unsigned IDC_PROGRESS_BAR = 1004;
inline constexpr unsigned IDC_PROGRESS_TEXT = 1005;

const ui::ResourceModule& AppResources();
// The places of the popups in the module's menu 128, and so in every copy of it.
const MainMenuPlaces& MenuPlaces();

// Bitmaps (each with its mask), cursors and the frame's icon.
void AddPictures(ui::ResourceModule& module);

void AddDialogs(ui::ResourceModule& module);

struct MainMenuResource {
  std::shared_ptr<ui::Menu> bar;
  MainMenuPlaces places;
};
// Menu 128 with its places; the prompts of its commands go into the module.
MainMenuResource MainMenu(ui::ResourceModule& module);

ui::AcceleratorTable MainFrameAccelerators();
ui::AcceleratorTable MaskEditingAccelerators();

// A command's key as its menu item shows it, and its tool tip; empty where it has none.
std::string CommandKey(unsigned id);
std::string CommandTip(unsigned id);

// The manual's sections of the menus' commands, one table each, in HTML.
std::string ManualCommandList();

}  // namespace app
