#pragma once
// The colour dialog, in and out in Windows colour values (red in the low byte).
#include <cstdint>
#include <optional>

#include "platform/ui/export.h"
#include "platform/ui/message.h"

namespace ui {

inline constexpr unsigned CC_RGBINIT = 0x0001;
inline constexpr unsigned CC_FULLOPEN = 0x0002;
inline constexpr unsigned CC_SOLIDCOLOR = 0x0080;
inline constexpr unsigned CC_ANYCOLOR = 0x0100;

// UI thread. Shows `initial` when the flags have CC_RGBINIT, else black; the dialog is always
// open in full and offers any solid colour. The chosen colour, empty when cancelled. The owner
// (0: the main window) is disabled meanwhile.
TWUI_API std::optional<std::uint32_t> ChooseColor(window_id owner, std::uint32_t initial, unsigned flags);

}  // namespace ui
