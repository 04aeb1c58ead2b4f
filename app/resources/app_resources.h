#pragma once
// The application's resource module.
#include "platform/ui/resource_module.h"

namespace app {

// The main frame's menu, accelerator table and icon, and the mask-editing session's table.
inline constexpr unsigned IDR_MAINFRAME = 128;
inline constexpr unsigned IDR_MASK_EDITING = 189;

const ui::ResourceModule& AppResources();

// Bitmaps (each with its mask), cursors and the frame's icon.
void AddPictures(ui::ResourceModule& module);

// Menu 128; the prompts of its commands go into the module.
std::shared_ptr<ui::Menu> MainMenu(ui::ResourceModule& module);

ui::AcceleratorTable MainFrameAccelerators();
ui::AcceleratorTable MaskEditingAccelerators();

}  // namespace app
