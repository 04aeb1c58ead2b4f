#pragma once
// Every command id of the application, by menu. The menu, the accelerator tables, the panels'
// buttons and the handlers all take their ids from here, so an item, its key and its handler
// cannot drift apart. The framework's own commands (Exit, Status Bar) live with the frame layer
// as ui::ID_APP_EXIT and ui::ID_VIEW_STATUS_BAR; a dialog's controls stay with its template.

// File
inline constexpr unsigned ID_FILE_NEW = 57600, ID_FILE_OPEN = 57601, ID_FILE_CLOSE = 57602, ID_FILE_SAVE = 57603,
                          ID_FILE_SAVE_AS = 57604;
inline constexpr unsigned ID_IMPORT_OVERLAY = 32803;
inline constexpr unsigned ID_RENDER_COMPOSITION = 32867, ID_RENDER_OVERLAY = 32868;
inline constexpr unsigned ID_EXPORT_TRANSFORMS = 33107, ID_COPY_TRANSFORMS = 33108;
// The recent-file items take consecutive ids from this one, one per entry of the list.
inline constexpr unsigned ID_RECENT_FILE_FIRST = 57616;

// File > Preferences
inline constexpr unsigned ID_CACHE_25 = 32823, ID_CACHE_50 = 32824, ID_CACHE_75 = 32825, ID_CACHE_PURGE = 32826;
inline constexpr unsigned ID_FORMAT_BMP = 32835, ID_FORMAT_GIF = 32843, ID_FORMAT_JPEG = 32841, ID_FORMAT_PNG = 32836,
                          ID_FORMAT_TGA = 32837, ID_FORMAT_TIFF = 32838, ID_RENDERING_ALPHA = 32869;
inline constexpr unsigned ID_FIELD_OFF = 33102, ID_FIELD_UPPER = 33103, ID_FIELD_LOWER = 33104;
// The "AVI" submenu: its placeholder item, and one item per compressor from ID_AVI_CODER_FIRST
// on. The compressor handlers serve up to ID_AVI_CODER_LAST, one past the last item's id.
inline constexpr unsigned ID_AVI_STUB = 33101, ID_AVI_CODER_FIRST = 33000, ID_AVI_CODER_LAST = 33100;
inline constexpr unsigned ID_ALIGN_TOP_LEFT = 32845, ID_ALIGN_TOP_RIGHT = 32846, ID_ALIGN_BOTTOM_LEFT = 32847,
                          ID_ALIGN_BOTTOM_RIGHT = 32848;
inline constexpr unsigned ID_ALPHA_STRAIGHT = 32849, ID_ALPHA_PREMULTIPLIED = 32850, ID_ALPHA_INVERTED_STRAIGHT = 32851,
                          ID_ALPHA_INVERTED_PREMULTIPLIED = 32852;
inline constexpr unsigned ID_HINTS_ENGLISH = 32879, ID_HINTS_RUSSIAN = 32880;

// Edit
inline constexpr unsigned ID_EDIT_UNDO = 57643, ID_EDIT_REDO = 57644, ID_EDIT_CLEAR = 57632;

// Segment
inline constexpr unsigned ID_NEW_SEGMENT = 32773, ID_NEW_FROM_ACTIVE = 32854, ID_ACTIVATE_BELOW = 33122,
                          ID_ACTIVATE_ABOVE = 33123, ID_IMPORT_MASK = 32804, ID_EXPORT_MASK = 32832;
inline constexpr unsigned ID_PROCESS = 32774, ID_CANCEL = 32814, ID_PROCESS_ALL = 33105, ID_CANCEL_ALL = 33106,
                          ID_TRIM = 33125;

// Display
inline constexpr unsigned ID_DISPLAY_PREVIEW = 32800, ID_DISPLAY_EDIT_MASK = 32801, ID_DISPLAY_EDIT_OVERLAY = 32802;
inline constexpr unsigned ID_TOGGLE_UNDERLAY = 32780, ID_TOGGLE_OVERLAY = 32781, ID_TOGGLE_MASK = 32782,
                          ID_INVERSE_MASK = 32816;
inline constexpr unsigned ID_VIEW_ZOOMIN = 32863, ID_VIEW_ZOOMOUT = 32864, ID_VIEW_FITONSCREEN = 32865,
                          ID_VIEW_ACTUALPIXELS = 32866;
// No command handles the arrow; only the tools panel shows it.
inline constexpr unsigned ID_TOOL_ARROW = 32885, ID_TOOL_HAND = 32886, ID_TOOL_ZOOM = 32887, ID_TOOL_BRUSH = 32892,
                          ID_TOOL_FILL = 32894;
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
inline constexpr unsigned ID_VIEW_RIGHT_BAR = 32857, ID_VIEW_TRACKLINE = 32856;

// Time
inline constexpr unsigned ID_PLAY_FORWARD = 32771, ID_PLAY_BACKWARD = 32772, ID_PAUSE = 32830, ID_FOLLOW = 32876,
                          ID_AUTO_FOLLOW = 33126;
// Keys only: Space and Alt+Space.
inline constexpr unsigned ID_PLAY_OR_PAUSE = 32877, ID_PLAY_BACKWARD_OR_PAUSE = 32878;
inline constexpr unsigned ID_FIRST_FRAME = 33110, ID_WORK_AREA_START = 32874, ID_PREVIOUS_FRAME = 32872,
                          ID_NEXT_FRAME = 32871, ID_WORK_AREA_END = 32875, ID_LAST_FRAME = 33111,
                          ID_SEGMENT_BACK_END = 33112, ID_SEGMENT_FRONT_END = 33113, ID_GO_TO_FRAME = 33119;
inline constexpr unsigned ID_BEGIN_WORK_AREA = 33117, ID_END_WORK_AREA = 33118, ID_SET_SEGMENT_BACK = 33120,
                          ID_SET_SEGMENT_FRONT = 33121;
inline constexpr unsigned ID_TIME_LOOP = 32855, ID_FRAME_RATE_10 = 32818, ID_FRAME_RATE_25 = 32819,
                          ID_FRAME_RATE_30 = 32821, ID_FRAME_RATE_50 = 32820;

// Trackline
inline constexpr unsigned ID_TRACKLINE_ZOOM_IN = 33114, ID_TRACKLINE_ZOOM_OUT = 33115, ID_TRACKLINE_FIT = 33116;

// After Effects
inline constexpr unsigned ID_SWITCH_TO_AE = 32777, ID_AE_IMPORT_PROJECT = 32806, ID_AE_IMPORT_OVERLAY = 32807,
                          ID_AE_EXPORT_PROJECT = 32808, ID_AE_EXPORT_TRANSFORMATIONS = 32809;

// Help
inline constexpr unsigned ID_HELP_MANUAL = 33124, ID_APP_ABOUT = 57664;
