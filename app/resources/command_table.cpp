// Every command of the application, in the order of the menus. Columns: id, menu text, key as
// the menu shows it, the keys of the main frame, status-bar prompt, tool tip, the keys of the
// mask-editing session.
#include "app/resources/internal/command_table.h"

#include "app/command_ids.h"
#include "platform/ui/frame_window.h"
#include "platform/ui/input.h"

namespace app {
namespace {

constexpr unsigned none = 0, ctrl = ui::FCONTROL, shift = ui::FSHIFT, alt = ui::FALT;

const Command separator{};

Command popup(const char* text, std::vector<Command> items, MenuPlace MainMenuPlaces::*place = nullptr) {
  Command c;
  c.text = text;
  c.items = std::move(items);
  c.place = place;
  return c;
}

// A popup that is greyed until there is a project: the idle update does not reach popups.
Command project_popup(const char* text, std::vector<Command> items, MenuPlace MainMenuPlaces::*place = nullptr) {
  Command c = popup(text, std::move(items), place);
  c.needs_project = true;
  return c;
}

// A command given by keys alone, which no menu item shows.
Command keys_only(Command c) {
  c.in_menu = false;
  return c;
}

// A command whose row in the manual names more keys than its menu item.
Command manual_keys(const char* keys, Command c) {
  c.manual_keys = keys;
  return c;
}

// A popup the manual sums up in one row; an empty summary: the row before covers it too.
Command summed_up(const char* summary, Command popup, const char* name = nullptr) {
  popup.summary = summary;
  popup.summary_name = name;
  return popup;
}

Command rendering_format() {
  return summed_up(
      "AVI, BMP, GIF, JPEG, PNG, TGA or TIFF; Alpha writes the alpha channel; Field: Off, Upper First or Lower First",
      popup(
          "Rendering Format",
          {popup("AVI", {{ID_AVI_STUB, "stub"}}, &MainMenuPlaces::avi),
           {ID_FORMAT_BMP, "BMP", {}, {}, "Renders BMP files"},
           {ID_FORMAT_GIF, "GIF", {}, {}, "Renders GIF files"},
           {ID_FORMAT_JPEG, "JPEG", {}, {}, "Renders JPEG files"},
           {ID_FORMAT_PNG, "PNG", {}, {}, "Renders PNG files"},
           {ID_FORMAT_TGA, "TGA", {}, {}, "Renders TGA files"},
           {ID_FORMAT_TIFF, "TIFF", {}, {}, "Renders TIFF files"},
           separator,
           {ID_RENDERING_ALPHA, "Alpha", {}, {}, "Writes the alpha channel"},
           popup("Field", {{ID_FIELD_OFF, "Off", {}, {}, "Renders whole frames"},
                           {ID_FIELD_UPPER, "Upper First", {}, {}, "Interlaces pairs of frames, upper field first"},
                           {ID_FIELD_LOWER, "Lower First", {}, {}, "Interlaces pairs of frames, lower field first"}})},
          &MainMenuPlaces::rendering_format));
}

Command preferences() {
  return popup(
      "&Preferences",
      {summed_up("25%, 50% or 75% of RAM for the image cache; Purge empties it",
                 popup("Cache Size",
                       {{ID_CACHE_25, "25% of RAM", {}, {}, "Gives the image cache a quarter of the memory"},
                        {ID_CACHE_50, "50% of RAM", {}, {}, "Gives the image cache half of the memory"},
                        {ID_CACHE_75, "75% of RAM", {}, {}, "Gives the image cache three quarters of the memory"},
                        separator,
                        {ID_CACHE_PURGE, "Purge", {}, {}, "Empties the image cache"}},
                       &MainMenuPlaces::cache_size)),
       rendering_format(),
       summed_up(
           "Aligns new overlays to the Top-Left, Top-Right, Bottom-Left or Bottom-Right Corner",
           popup("Overlay Alignment",
                 {{ID_ALIGN_TOP_LEFT, "Top-Left Corner", {}, {}, "Aligns new overlays to the top-left corner"},
                  {ID_ALIGN_TOP_RIGHT, "Top-Right Corner", {}, {}, "Aligns new overlays to the top-right corner"},
                  {ID_ALIGN_BOTTOM_LEFT, "Bottom-Left Corner", {}, {}, "Aligns new overlays to the bottom-left corner"},
                  {ID_ALIGN_BOTTOM_RIGHT,
                   "Bottom-Right Corner",
                   {},
                   {},
                   "Aligns new overlays to the bottom-right corner"}})),
       summed_up(
           "Reads the alpha of new overlays as Straight, Premultiplied, Inverted Straight or Inverted Premultiplied",
           popup("Overlay Alpha",
                 {{ID_ALPHA_STRAIGHT, "Straight", {}, {}, "Reads the alpha of new overlays as straight"},
                  {ID_ALPHA_PREMULTIPLIED, "Premultiplied", {}, {}, "Reads the alpha of new overlays as premultiplied"},
                  {ID_ALPHA_INVERTED_STRAIGHT,
                   "Inverted Straight",
                   {},
                   {},
                   "Reads the alpha of new overlays as inverted straight"},
                  {ID_ALPHA_INVERTED_PREMULTIPLIED,
                   "Inverted Premultiplied",
                   {},
                   {},
                   "Reads the alpha of new overlays as inverted premultiplied"}})),
       summed_up("Shows the property hints in English or Russian",
                 popup("Property Hint Language",
                       {{ID_HINTS_ENGLISH, "English", {}, {}, "Shows the property hints in English"},
                        {ID_HINTS_RUSSIAN, "Russian", {}, {}, "Shows the property hints in Russian"}}))},
      &MainMenuPlaces::preferences);
}

Command file_menu() {
  return popup(
      "&File",
      {{ID_FILE_NEW, "&New Project...", "Ctrl+N", {{ctrl, 'N'}}, "Starts a project from an image sequence"},
       {ID_FILE_OPEN, "&Open...", "Ctrl+O", {{ctrl, 'O'}}, "Opens a project"},
       {ID_FILE_CLOSE, "&Close Project", {}, {}, "Closes the project"},
       separator,
       {ID_FILE_SAVE, "&Save", "Ctrl+S", {{ctrl, 'S'}}, "Saves the project"},
       {ID_FILE_SAVE_AS, "Save &As...", {}, {}, "Saves the project under a new name"},
       separator,
       {ID_IMPORT_OVERLAY, "&Import Overlay...", {}, {}, "Loads an image or an image sequence as the overlay"},
       project_popup("&Render",
                     {{ID_RENDER_COMPOSITION, "&Composition...", {}, {}, "Renders the work area of the composition"},
                      {ID_RENDER_OVERLAY, "&Overlay...", {}, {}, "Renders the work area of the overlay alone"}},
                     &MainMenuPlaces::render),
       separator,
       {ID_EXPORT_TRANSFORMS,
        "&Export Transforms...",
        {},
        {},
        "Writes the overlay's motion as keyframe data to a file"},
       {ID_COPY_TRANSFORMS, "Co&py Transforms", {}, {}, "Copies the overlay's motion as keyframe data"},
       separator,
       preferences(),
       separator,
       {ID_RECENT_FILE_FIRST, "Recent File", {}, {}, "Opens this project"},
       separator,
       {ui::ID_APP_EXIT, "E&xit", {}, {}, "Quits the application"}},
      &MainMenuPlaces::file);
}

Command edit_menu() {
  return popup(
      "&Edit",
      {manual_keys("Ctrl+Z, Alt+Backspace",
                   {ID_EDIT_UNDO, "&Undo", "Ctrl+Z", {{ctrl, 'Z'}, {alt, ui::VK_BACK}}, "Undoes the last action"}),
       {ID_EDIT_REDO, "&Redo", "Shift+Ctrl+Z", {{shift | ctrl, 'Z'}}, "Redoes the action undone last"},
       separator,
       {ID_EDIT_CLEAR,
        "&Clear",
        "Del",
        {{none, ui::VK_DELETE}},
        "Deletes the active segment or clears the selected overlay"},
       separator,
       summed_up("List the actions that can be undone and redone",
                 project_popup("Undo Watch", {{0, "(Empty)"}}, &MainMenuPlaces::undo_watch), "Undo Watch, Redo Watch"),
       summed_up("", project_popup("Redo Watch", {{0, "(Empty)"}}, &MainMenuPlaces::redo_watch))},
      &MainMenuPlaces::edit);
}

Command segment_menu() {
  return popup(
      "&Segment",
      {{ID_NEW_SEGMENT,
        "&New Segment",
        "Ctrl+Shift+N",
        {{ctrl | shift, 'N'}},
        "Creates a segment keyed at the current frame"},
       {ID_NEW_FROM_ACTIVE, "New from &Active", {}, {}, "Creates a segment with the active segment's settings"},
       separator,
       {ID_ACTIVATE_BELOW,
        "Activate below",
        "Ctrl+Down",
        {{ctrl, ui::VK_DOWN}},
        "Makes the segment below the active one active"},
       {ID_ACTIVATE_ABOVE,
        "Activate above",
        "Ctrl+Up",
        {{ctrl, ui::VK_UP}},
        "Makes the segment above the active one active"},
       separator,
       {ID_IMPORT_MASK, "Import &Mask...", {}, {}, "Loads the active segment's mask from a file"},
       {ID_EXPORT_MASK, "E&xport Mask...", {}, {}, "Writes the active segment's mask to a file"},
       separator,
       {ID_PROCESS, "&Process", "Enter", {{none, ui::VK_RETURN}}, "Tracks the active segment"},
       {ID_CANCEL, "&Cancel", "Esc", {{none, ui::VK_ESCAPE}}, "Stops tracking the active segment"},
       {ID_PROCESS_ALL, "Process A&ll", {}, {}, "Tracks every segment"},
       {ID_CANCEL_ALL, "Cancel All", {}, {}, "Stops tracking every segment"},
       separator,
       {ID_TRIM, "&Trim", {}, {}, "Drops the active segment's motion outside its span"}});
}

Command display_menu() {
  return popup(
      "&Display",
      {{ID_DISPLAY_PREVIEW, "&Preview", {}, {}, "Ends mask editing"},
       {ID_DISPLAY_EDIT_MASK, "&Edit Mask", "M", {{none, 'M'}}, "Edits the active segment's mask"},
       separator,
       {ID_TOGGLE_UNDERLAY, "&Underlay", {}, {}, "Shows or hides the underlay"},
       {ID_TOGGLE_OVERLAY, "&Overlay", {}, {}, "Shows or hides the overlay"},
       {ID_TOGGLE_MASK, "&Mask", {}, {}, "Shows or hides the mask"},
       {ID_INVERSE_MASK, "&Inverse Mask", {}, {}, "Shows the mask's complement"},
       separator,
       // The keypad's and the main keyboard's plus and minus alike, the plus also with the Shift
       // that a US keyboard needs for it; the keypad's star fits.
       {ID_VIEW_ZOOMIN,
        "Zoom In",
        "Ctrl++",
        {{ctrl, ui::VK_ADD}, {ctrl, ui::VK_OEM_PLUS}, {ctrl | shift, ui::VK_OEM_PLUS}},
        "Zooms in about the centre",
        "Zoom In (Ctrl++)"},
       {ID_VIEW_ZOOMOUT,
        "Zoom Out",
        "Ctrl+ -",
        {{ctrl, ui::VK_SUBTRACT}, {ctrl, ui::VK_OEM_MINUS}},
        "Zooms out about the centre",
        "Zoom Out (Ctrl+-)"},
       {ID_VIEW_FITONSCREEN,
        "Fit on Screen",
        "Ctrl+0",
        {{ctrl, '0'}, {ctrl, ui::VK_MULTIPLY}},
        "Fits the frame into the view"},
       {ID_VIEW_ACTUALPIXELS, "Actual Pixels", "Alt+Ctrl+0", {{ctrl | alt, '0'}}, "Shows the frame at 100%"},
       separator,
       {ID_TOOL_HAND, "Hand (H)", {}, {}, "Scrolls the view by dragging", "Hand (H)", {{none, ui::VK_SPACE}}},
       {ID_TOOL_ZOOM, "Zoom (Z)", {}, {}, "Zooms by clicking", "Zoom (Z)"},
       manual_keys("B while a mask is edited",
                   {ID_TOOL_BRUSH, "Brush (B)", {}, {}, "Paints the mask", "Brush (B)", {{none, 'B'}}}),
       manual_keys(
           "G while a mask is edited",
           {ID_TOOL_FILL, "Paint Bucket (G)", {}, {}, "Fills an area of the mask", "Paint Bucket (G)", {{none, 'G'}}}),
       separator,
       summed_up("System, Black, Blue, Green, Red, White or Custom...",
                 project_popup("&Background Color",
                               {{ID_BACKGROUND_SYSTEM, "System", {}, {}, "Shows the system's background"},
                                separator,
                                {ID_BACKGROUND_BLACK, "Black", {}, {}, "Shows a black background"},
                                {ID_BACKGROUND_BLUE, "Blue", {}, {}, "Shows a blue background"},
                                {ID_BACKGROUND_GREEN, "Green", {}, {}, "Shows a green background"},
                                {ID_BACKGROUND_RED, "Red", {}, {}, "Shows a red background"},
                                {ID_BACKGROUND_WHITE, "White", {}, {}, "Shows a white background"},
                                separator,
                                {ID_BACKGROUND_CUSTOM, "Custom...", {}, {}, "Chooses the background colour"}})),
       summed_up("Shows the overlay at 10%, 25%, 50%, 75% or 100% opacity",
                 project_popup("Overlay &Opacity",
                               {{ID_OVERLAY_OPACITY_10, "10%", {}, {}, "Shows the overlay at 10% opacity"},
                                {ID_OVERLAY_OPACITY_25, "25%", {}, {}, "Shows the overlay at 25% opacity"},
                                {ID_OVERLAY_OPACITY_50, "50%", {}, {}, "Shows the overlay at 50% opacity"},
                                {ID_OVERLAY_OPACITY_75, "75%", {}, {}, "Shows the overlay at 75% opacity"},
                                {ID_OVERLAY_OPACITY_100, "100%", {}, {}, "Shows the overlay opaque"}})),
       summed_up(
           "Tints the mask Black, Blue, Green, Red, White or a Custom... colour",
           project_popup("Mask &Color", {{ID_MASK_COLOR_BLACK, "Black", {}, {}, "Tints the mask black"},
                                         {ID_MASK_COLOR_BLUE, "Blue", {}, {}, "Tints the mask blue"},
                                         {ID_MASK_COLOR_GREEN, "Green", {}, {}, "Tints the mask green"},
                                         {ID_MASK_COLOR_RED, "Red", {}, {}, "Tints the mask red"},
                                         {ID_MASK_COLOR_WHITE, "White", {}, {}, "Tints the mask white"},
                                         separator,
                                         {ID_MASK_COLOR_CUSTOM, "Custom...", {}, {}, "Chooses the mask's colour"}})),
       summed_up("Tints the mask at 10%, 25%, 50%, 75% or 100% opacity",
                 project_popup("Mask O&pacity", {{ID_MASK_OPACITY_10, "10%", {}, {}, "Tints the mask at 10% opacity"},
                                                 {ID_MASK_OPACITY_25, "25%", {}, {}, "Tints the mask at 25% opacity"},
                                                 {ID_MASK_OPACITY_50, "50%", {}, {}, "Tints the mask at 50% opacity"},
                                                 {ID_MASK_OPACITY_75, "75%", {}, {}, "Tints the mask at 75% opacity"},
                                                 {ID_MASK_OPACITY_100, "100%", {}, {}, "Tints the mask opaque"}})),
       summed_up("Nearest Neighbour shows pixels unsmoothed, Bilinear smoothed",
                 project_popup("&Interpolation",
                               {{ID_INTERPOLATION_NEAREST, "Nearest Neighbour", {}, {}, "Shows pixels unsmoothed"},
                                {ID_INTERPOLATION_BILINEAR, "Bilinear", {}, {}, "Shows pixels smoothed"}})),
       summed_up("Shows or hides the right bar, the trackline, the status bar",
                 popup("&Bars", {{ID_VIEW_RIGHT_BAR, "&Right Bar", {}, {}, "Shows or hides the right bar"},
                                 {ID_VIEW_TRACKLINE, "&Trackline", {}, {}, "Shows or hides the trackline"},
                                 {ui::ID_VIEW_STATUS_BAR, "&Status Bar", {}, {}, "Shows or hides the status bar"}}),
                 "Bars > Right Bar, Trackline, Status Bar")});
}

Command time_menu() {
  return popup(
      "&Time",
      {{ID_PLAY_FORWARD, "Play &Forward", {}, {}, "Plays forward"},
       {ID_PLAY_BACKWARD, "Play &Backward", {}, {}, "Plays backward"},
       {ID_PAUSE, "&Pause", {}, {}, "Stops playing"},
       keys_only(manual_keys("Space, keypad 0", {ID_PLAY_OR_PAUSE,
                                                 "Play or pause",
                                                 {},
                                                 {{none, ui::VK_SPACE}, {none, ui::VK_NUMPAD0}},
                                                 "Plays forward when stopped, otherwise stops"})),
       keys_only(manual_keys("Alt+Space", {ID_PLAY_BACKWARD_OR_PAUSE,
                                           "Play backward or pause",
                                           {},
                                           {{alt, ui::VK_SPACE}},
                                           "Plays backward, or stops playing backward"})),
       {ID_FOLLOW, "F&ollow", {}, {}, "Follows the segment being tracked"},
       {ID_AUTO_FOLLOW, "&Auto Follow", {}, {}, "Follows tracking whenever it runs"},
       separator,
       {ID_FIRST_FRAME, "First Frame", "Home", {{none, ui::VK_HOME}}, "Goes to the first frame"},
       {ID_WORK_AREA_START,
        "Work Area Start",
        "Shift+Home",
        {{shift, ui::VK_HOME}},
        "Goes to the work area's first frame"},
       manual_keys("Ctrl+Left, Page Up", {ID_PREVIOUS_FRAME,
                                          "Previous Frame",
                                          "Ctrl+Left",
                                          {{ctrl, ui::VK_LEFT}, {none, ui::VK_PRIOR}},
                                          "Goes one frame back"}),
       manual_keys("Ctrl+Right, Page Down", {ID_NEXT_FRAME,
                                             "Next Frame",
                                             "Ctrl+Right",
                                             {{ctrl, ui::VK_RIGHT}, {none, ui::VK_NEXT}},
                                             "Goes one frame on"}),
       {ID_WORK_AREA_END, "Work Area End", "Shift+End", {{shift, ui::VK_END}}, "Goes to the work area's last frame"},
       {ID_LAST_FRAME, "Last Frame", "End", {{none, ui::VK_END}}, "Goes to the last frame"},
       {ID_SEGMENT_BACK_END, "Segment Back End", "I", {{none, 'I'}}, "Goes to the active segment's first frame"},
       {ID_SEGMENT_FRONT_END, "Segment Front End", "O", {{none, 'O'}}, "Goes to the active segment's last frame"},
       {ID_GO_TO_FRAME, "&Go to Frame...", "Ctrl+G", {{ctrl, 'G'}}, "Goes to a frame by its number"},
       separator,
       {ID_BEGIN_WORK_AREA, "Begin Work Area", "B", {{none, 'B'}}, "Starts the work area at the current frame"},
       {ID_END_WORK_AREA, "End Work Area", "N", {{none, 'N'}}, "Ends the work area at the current frame"},
       {ID_SET_SEGMENT_BACK,
        "Set Segment Back",
        "Alt+[",
        {{alt, ui::VK_OEM_4}},
        "Starts the active segment at the current frame"},
       {ID_SET_SEGMENT_FRONT,
        "Set Segment Front",
        "Alt+]",
        {{alt, ui::VK_OEM_6}},
        "Ends the active segment at the current frame"},
       separator,
       {ID_TIME_LOOP, "&Loop", {}, {}, "Plays the work area over and over"},
       summed_up("Plays 10, 25, 30 or 50 frames a second",
                 project_popup("Frame &Rate", {{ID_FRAME_RATE_10, "10 fps", {}, {}, "Plays 10 frames a second"},
                                               {ID_FRAME_RATE_25, "25 fps", {}, {}, "Plays 25 frames a second"},
                                               {ID_FRAME_RATE_30, "30 fps", {}, {}, "Plays 30 frames a second"},
                                               {ID_FRAME_RATE_50, "50 fps", {}, {}, "Plays 50 frames a second"}}))});
}

Command trackline_menu() {
  return popup(
      "Track&line",
      {manual_keys("+ (keypad)",
                   {ID_TRACKLINE_ZOOM_IN, "Zoom In", "+", {{none, ui::VK_ADD}}, "Doubles the trackline's time scale"}),
       manual_keys(
           "- (keypad)",
           {ID_TRACKLINE_ZOOM_OUT, "Zoom Out", "-", {{none, ui::VK_SUBTRACT}}, "Halves the trackline's time scale"}),
       {ID_TRACKLINE_FIT,
        "Fit in Window",
        "Ctrl+Alt+Home",
        {{ctrl | alt, ui::VK_HOME}},
        "Shows every frame in the trackline"}});
}

Command after_effects_menu() {
  return popup(
      "&After Effects",
      {{ID_SWITCH_TO_AE,
        "Switch to After Effects",
        {},
        {},
        "Changes the focus on Adobe(R) After Effects(R) application, launches it if required"},
       separator,
       {ID_AE_IMPORT_PROJECT, "Import Project", {}, {}, "Transfers active footage as underlay from AE into Tarnwick"},
       {ID_AE_IMPORT_OVERLAY,
        "Import Overlay",
        {},
        {},
        "Transfers active footage as live or still overlay from AE into Tarnwick"},
       separator,
       {ID_AE_EXPORT_PROJECT,
        "Export Project",
        {},
        {},
        "Transfers open in Tarnwick project as a new composition in AE"},
       {ID_AE_EXPORT_TRANSFORMATIONS,
        "Export Transformations",
        {},
        {},
        "Performs export of motions from Tarnwick into current composition's layer in AE"}});
}

Command help_menu() {
  return popup("&Help", {{ID_HELP_MANUAL, "Tarnwick &Manual...", {}, {}, "Opens the manual"},
                         {ID_APP_ABOUT, "&About Tarnwick...", {}, {}, "Shows the program's version"}});
}

const Command* find_in(const std::vector<Command>& rows, unsigned id) {
  for (const Command& c : rows) {
    if (c.text != nullptr && c.items.empty() && c.id == id) return &c;
    if (const Command* found = find_in(c.items, id)) return found;
  }
  return nullptr;
}

}  // namespace

const std::vector<Command>& MenuBarCommands() {
  static const std::vector<Command> bar{file_menu(), edit_menu(),      segment_menu(),       display_menu(),
                                        time_menu(), trackline_menu(), after_effects_menu(), help_menu()};
  return bar;
}

const Command* FindCommand(unsigned id) { return find_in(MenuBarCommands(), id); }

}  // namespace app
