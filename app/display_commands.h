#pragma once
// The Display menu, Loop and Frame Rate of the Time menu, and the overlay defaults of
// File > Preferences. The display mode panel and the time controls panel send the same ids;
// for them, elements that are not menu items, some update handlers set a caption too.
class Tarnwick;

inline constexpr unsigned ID_DISPLAY_PREVIEW = 32800, ID_DISPLAY_EDIT_MASK = 32801, ID_DISPLAY_EDIT_OVERLAY = 32802;
inline constexpr unsigned ID_TOGGLE_UNDERLAY = 32780, ID_TOGGLE_OVERLAY = 32781, ID_TOGGLE_MASK = 32782,
                          ID_INVERSE_MASK = 32816;
inline constexpr unsigned ID_BACKGROUND_BLACK = 32795, ID_BACKGROUND_BLUE = 32798, ID_BACKGROUND_GREEN = 32797,
                          ID_BACKGROUND_RED = 32796, ID_BACKGROUND_WHITE = 32799, ID_BACKGROUND_SYSTEM = 32831,
                          ID_BACKGROUND_CUSTOM = 32833;
inline constexpr unsigned ID_OVERLAY_OPACITY_10 = 32858, ID_OVERLAY_OPACITY_25 = 32859, ID_OVERLAY_OPACITY_50 = 32860,
                          ID_OVERLAY_OPACITY_75 = 32861, ID_OVERLAY_OPACITY_100 = 32862;
inline constexpr unsigned ID_MASK_COLOR_BLACK = 32790, ID_MASK_COLOR_BLUE = 32793, ID_MASK_COLOR_GREEN = 32792,
                          ID_MASK_COLOR_RED = 32791, ID_MASK_COLOR_WHITE = 32794, ID_MASK_COLOR_CUSTOM = 32834;
inline constexpr unsigned ID_MASK_OPACITY_10 = 32784, ID_MASK_OPACITY_25 = 32786, ID_MASK_OPACITY_50 = 32787,
                          ID_MASK_OPACITY_75 = 32788, ID_MASK_OPACITY_100 = 32789;
inline constexpr unsigned ID_INTERPOLATION_NEAREST = 32839, ID_INTERPOLATION_BILINEAR = 32840;
inline constexpr unsigned ID_TIME_LOOP = 32855, ID_FRAME_RATE_10 = 32818, ID_FRAME_RATE_25 = 32819,
                          ID_FRAME_RATE_30 = 32821, ID_FRAME_RATE_50 = 32820;
inline constexpr unsigned ID_ALIGN_TOP_LEFT = 32845, ID_ALIGN_TOP_RIGHT = 32846, ID_ALIGN_BOTTOM_LEFT = 32847,
                          ID_ALIGN_BOTTOM_RIGHT = 32848;
inline constexpr unsigned ID_ALPHA_STRAIGHT = 32849, ID_ALPHA_PREMULTIPLIED = 32850, ID_ALPHA_INVERTED_STRAIGHT = 32851,
                          ID_ALPHA_INVERTED_PREMULTIPLIED = 32852;

void AddDisplayCommands(Tarnwick& application);
