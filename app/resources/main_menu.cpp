// Menu 128, the main frame's menu bar, with the status-bar prompt of every command in it, and the
// places of the popups that later code reaches.
#include <initializer_list>
#include <memory>

#include "app/command_ids.h"
#include "app/resources/app_resources.h"
#include "platform/ui/frame_window.h"

namespace app {
namespace {

struct entry {
  unsigned id;  // 0: a separator
  const char* text;
  const char* prompt;  // the status bar's text while the item is highlighted
};

void append(ui::ResourceModule& module, ui::Menu& menu, std::initializer_list<entry> entries) {
  for (const entry& e : entries) {
    if (e.id == 0) {
      menu.AppendSeparator();
      continue;
    }
    menu.AppendMenu(ui::MF_STRING, e.id, e.text);
    if (e.prompt != nullptr) module.AddString(e.id, e.prompt);
  }
}

std::shared_ptr<ui::Menu> popup(ui::ResourceModule& module, std::initializer_list<entry> entries) {
  auto menu = std::make_shared<ui::Menu>();
  append(module, *menu, entries);
  return menu;
}

constexpr entry separator{0, nullptr, nullptr};

// `popup` appended to `parent`, which sits at `parent_place`; answers the popup's place.
MenuPlace append_popup(ui::Menu& parent, const MenuPlace& parent_place, const char* text,
                       std::shared_ptr<ui::Menu> popup) {
  MenuPlace place = parent_place;
  place.path.push_back(parent.GetMenuItemCount());
  parent.AppendPopup(text, std::move(popup));
  return place;
}

void fill_rendering_format(ui::ResourceModule& m, ui::Menu& format, MainMenuPlaces& places) {
  places.avi = append_popup(format, places.rendering_format, "AVI", popup(m, {{ID_AVI_STUB, "stub", nullptr}}));
  append(m, format,
         {{ID_FORMAT_BMP, "BMP", "Renders BMP files"},
          {ID_FORMAT_GIF, "GIF", "Renders GIF files"},
          {ID_FORMAT_JPEG, "JPEG", "Renders JPEG files"},
          {ID_FORMAT_PNG, "PNG", "Renders PNG files"},
          {ID_FORMAT_TGA, "TGA", "Renders TGA files"},
          {ID_FORMAT_TIFF, "TIFF", "Renders TIFF files"},
          separator,
          {ID_RENDERING_ALPHA, "Alpha", "Writes the alpha channel"}});
  format.AppendPopup("Field", popup(m, {{ID_FIELD_OFF, "Off", "Renders whole frames"},
                                        {ID_FIELD_UPPER, "Upper First", "Interlaces pairs of frames, upper field first"},
                                        {ID_FIELD_LOWER, "Lower First", "Interlaces pairs of frames, lower field first"}}));
}

void fill_preferences(ui::ResourceModule& m, ui::Menu& preferences, MainMenuPlaces& places) {
  places.cache_size = append_popup(
      preferences, places.preferences, "Cache Size",
      popup(m, {{ID_CACHE_25, "25% of RAM", "Gives the image cache a quarter of the memory"},
                {ID_CACHE_50, "50% of RAM", "Gives the image cache half of the memory"},
                {ID_CACHE_75, "75% of RAM", "Gives the image cache three quarters of the memory"},
                separator,
                {ID_CACHE_PURGE, "Purge", "Empties the image cache"}}));
  auto format = std::make_shared<ui::Menu>();
  places.rendering_format = append_popup(preferences, places.preferences, "Rendering Format", format);
  fill_rendering_format(m, *format, places);
  preferences.AppendPopup(
      "Overlay Alignment",
      popup(m, {{ID_ALIGN_TOP_LEFT, "Top-Left Corner", "Aligns new overlays to the top-left corner"},
                {ID_ALIGN_TOP_RIGHT, "Top-Right Corner", "Aligns new overlays to the top-right corner"},
                {ID_ALIGN_BOTTOM_LEFT, "Bottom-Left Corner", "Aligns new overlays to the bottom-left corner"},
                {ID_ALIGN_BOTTOM_RIGHT, "Bottom-Right Corner", "Aligns new overlays to the bottom-right corner"}}));
  preferences.AppendPopup(
      "Overlay Alpha",
      popup(m, {{ID_ALPHA_STRAIGHT, "Straight", "Reads the alpha of new overlays as straight"},
                {ID_ALPHA_PREMULTIPLIED, "Premultiplied", "Reads the alpha of new overlays as premultiplied"},
                {ID_ALPHA_INVERTED_STRAIGHT, "Inverted Straight", "Reads the alpha of new overlays as inverted straight"},
                {ID_ALPHA_INVERTED_PREMULTIPLIED, "Inverted Premultiplied",
                 "Reads the alpha of new overlays as inverted premultiplied"}}));
  preferences.AppendPopup("Property Hint Language",
                          popup(m, {{ID_HINTS_ENGLISH, "English", "Shows the property hints in English"},
                                    {ID_HINTS_RUSSIAN, "Russian", "Shows the property hints in Russian"}}));
}

void fill_file_menu(ui::ResourceModule& m, ui::Menu& file, MainMenuPlaces& places) {
  append(m, file,
         {{ID_FILE_NEW, "&New Project...\tCtrl+N", "Starts a project from an image sequence"},
          {ID_FILE_OPEN, "&Open...\tCtrl+O", "Opens a project"},
          {ID_FILE_CLOSE, "&Close Project", "Closes the project"},
          separator,
          {ID_FILE_SAVE, "&Save\tCtrl+S", "Saves the project"},
          {ID_FILE_SAVE_AS, "Save &As...", "Saves the project under a new name"},
          separator,
          {ID_IMPORT_OVERLAY, "&Import Overlay...", "Loads an image or an image sequence as the overlay"}});
  places.render = append_popup(
      file, places.file, "&Render",
      popup(m, {{ID_RENDER_COMPOSITION, "&Composition...", "Renders the work area of the composition"},
                {ID_RENDER_OVERLAY, "&Overlay...", "Renders the work area of the overlay alone"}}));
  places.project_popups.push_back(places.render);
  append(m, file,
         {separator,
          {ID_EXPORT_TRANSFORMS, "&Export Transforms...", "Writes the overlay's motion as keyframe data to a file"},
          {ID_COPY_TRANSFORMS, "Co&py Transforms", "Copies the overlay's motion as keyframe data"},
          separator});
  auto preferences = std::make_shared<ui::Menu>();
  places.preferences = append_popup(file, places.file, "&Preferences", preferences);
  fill_preferences(m, *preferences, places);
  append(m, file,
         {separator,
          {ID_RECENT_FILE_FIRST, "Recent File", "Opens this project"},
          separator,
          {ui::ID_APP_EXIT, "E&xit", "Quits the application"}});
}

std::shared_ptr<ui::Menu> edit_menu(ui::ResourceModule& m, MainMenuPlaces& places) {
  auto edit = popup(m, {{ID_EDIT_UNDO, "&Undo\tCtrl+Z", "Undoes the last action"},
                        {ID_EDIT_REDO, "&Redo\tShift+Ctrl+Z", "Redoes the action undone last"},
                        separator,
                        {ID_EDIT_CLEAR, "&Clear\tDel", "Deletes the active segment or clears the selected overlay"},
                        separator});
  for (auto [watch, place] : {std::pair{"Undo Watch", &places.undo_watch}, {"Redo Watch", &places.redo_watch}}) {
    auto list = std::make_shared<ui::Menu>();
    list->AppendMenu(ui::MF_STRING, 0, "(Empty)");
    *place = append_popup(*edit, places.edit, watch, list);
    places.project_popups.push_back(*place);
  }
  return edit;
}

std::shared_ptr<ui::Menu> segment_menu(ui::ResourceModule& m) {
  return popup(m, {{ID_NEW_SEGMENT, "&New Segment\tCtrl+Shift+N", "Creates a segment keyed at the current frame"},
                   {ID_NEW_FROM_ACTIVE, "New from &Active", "Creates a segment with the active segment's settings"},
                   separator,
                   {ID_ACTIVATE_BELOW, "Activate below\tCtrl+Down", "Makes the segment below the active one active"},
                   {ID_ACTIVATE_ABOVE, "Activate above\tCtrl+Up", "Makes the segment above the active one active"},
                   separator,
                   {ID_IMPORT_MASK, "Import &Mask...", "Loads the active segment's mask from a file"},
                   {ID_EXPORT_MASK, "E&xport Mask...", "Writes the active segment's mask to a file"},
                   separator,
                   {ID_PROCESS, "&Process\tEnter", "Tracks the active segment"},
                   {ID_CANCEL, "&Cancel\tEsc", "Stops tracking the active segment"},
                   {ID_PROCESS_ALL, "Process A&ll", "Tracks every segment"},
                   {ID_CANCEL_ALL, "Cancel All", "Stops tracking every segment"},
                   separator,
                   {ID_TRIM, "&Trim", "Drops the active segment's motion outside its span"}});
}

std::shared_ptr<ui::Menu> display_menu(ui::ResourceModule& m, const MenuPlace& here, MainMenuPlaces& places) {
  // The popups of the display settings need a project; the bars do not.
  const auto project_popup = [&](ui::Menu& display, const char* text, std::shared_ptr<ui::Menu> popup) {
    places.project_popups.push_back(append_popup(display, here, text, std::move(popup)));
  };
  auto display = popup(m, {{ID_DISPLAY_PREVIEW, "&Preview", "Ends mask editing"},
                           {ID_DISPLAY_EDIT_MASK, "&Edit Mask\tM", "Edits the active segment's mask"},
                           separator,
                           {ID_TOGGLE_UNDERLAY, "&Underlay", "Shows or hides the underlay"},
                           {ID_TOGGLE_OVERLAY, "&Overlay", "Shows or hides the overlay"},
                           {ID_TOGGLE_MASK, "&Mask", "Shows or hides the mask"},
                           {ID_INVERSE_MASK, "&Inverse Mask", "Shows the mask's complement"},
                           separator,
                           {ID_VIEW_ZOOMIN, "Zoom In\tCtrl++", "Zooms in about the centre"},
                           {ID_VIEW_ZOOMOUT, "Zoom Out\tCtrl+ -", "Zooms out about the centre"},
                           {ID_VIEW_FITONSCREEN, "Fit on Screen\tCtrl+0", "Fits the frame into the view"},
                           {ID_VIEW_ACTUALPIXELS, "Actual Pixels\tAlt+Ctrl+0", "Shows the frame at 100%"},
                           separator,
                           {ID_TOOL_HAND, "Hand (H)", "Scrolls the view by dragging"},
                           {ID_TOOL_ZOOM, "Zoom (Z)", "Zooms by clicking"},
                           {ID_TOOL_BRUSH, "Brush (B)", "Paints the mask"},
                           {ID_TOOL_FILL, "Paint Bucket (G)", "Fills an area of the mask"},
                           separator});
  project_popup(*display, "&Background Color",
                       popup(m, {{ID_BACKGROUND_SYSTEM, "System", "Shows the system's background"},
                                 separator,
                                 {ID_BACKGROUND_BLACK, "Black", "Shows a black background"},
                                 {ID_BACKGROUND_BLUE, "Blue", "Shows a blue background"},
                                 {ID_BACKGROUND_GREEN, "Green", "Shows a green background"},
                                 {ID_BACKGROUND_RED, "Red", "Shows a red background"},
                                 {ID_BACKGROUND_WHITE, "White", "Shows a white background"},
                                 separator,
                                 {ID_BACKGROUND_CUSTOM, "Custom...", "Chooses the background colour"}}));
  project_popup(*display, "Overlay &Opacity", popup(m, {{ID_OVERLAY_OPACITY_10, "10%", "Shows the overlay at 10% opacity"},
                                                     {ID_OVERLAY_OPACITY_25, "25%", "Shows the overlay at 25% opacity"},
                                                     {ID_OVERLAY_OPACITY_50, "50%", "Shows the overlay at 50% opacity"},
                                                     {ID_OVERLAY_OPACITY_75, "75%", "Shows the overlay at 75% opacity"},
                                                     {ID_OVERLAY_OPACITY_100, "100%", "Shows the overlay opaque"}}));
  project_popup(*display, "Mask &Color", popup(m, {{ID_MASK_COLOR_BLACK, "Black", "Tints the mask black"},
                                                {ID_MASK_COLOR_BLUE, "Blue", "Tints the mask blue"},
                                                {ID_MASK_COLOR_GREEN, "Green", "Tints the mask green"},
                                                {ID_MASK_COLOR_RED, "Red", "Tints the mask red"},
                                                {ID_MASK_COLOR_WHITE, "White", "Tints the mask white"},
                                                separator,
                                                {ID_MASK_COLOR_CUSTOM, "Custom...", "Chooses the mask's colour"}}));
  project_popup(*display, "Mask O&pacity", popup(m, {{ID_MASK_OPACITY_10, "10%", "Tints the mask at 10% opacity"},
                                                  {ID_MASK_OPACITY_25, "25%", "Tints the mask at 25% opacity"},
                                                  {ID_MASK_OPACITY_50, "50%", "Tints the mask at 50% opacity"},
                                                  {ID_MASK_OPACITY_75, "75%", "Tints the mask at 75% opacity"},
                                                  {ID_MASK_OPACITY_100, "100%", "Tints the mask opaque"}}));
  project_popup(*display, "&Interpolation",
                       popup(m, {{ID_INTERPOLATION_NEAREST, "Nearest Neighbour", "Shows pixels unsmoothed"},
                                 {ID_INTERPOLATION_BILINEAR, "Bilinear", "Shows pixels smoothed"}}));
  display->AppendPopup("&Bars", popup(m, {{ID_VIEW_RIGHT_BAR, "&Right Bar", "Shows or hides the right bar"},
                                          {ID_VIEW_TRACKLINE, "&Trackline", "Shows or hides the trackline"},
                                          {ui::ID_VIEW_STATUS_BAR, "&Status Bar", "Shows or hides the status bar"}}));
  return display;
}

std::shared_ptr<ui::Menu> time_menu(ui::ResourceModule& m, const MenuPlace& here, MainMenuPlaces& places) {
  auto time =
      popup(m, {{ID_PLAY_FORWARD, "Play &Forward", "Plays forward"},
                {ID_PLAY_BACKWARD, "Play &Backward", "Plays backward"},
                {ID_PAUSE, "&Pause", "Stops playing"},
                {ID_FOLLOW, "F&ollow", "Follows the segment being tracked"},
                {ID_AUTO_FOLLOW, "&Auto Follow", "Follows tracking whenever it runs"},
                separator,
                {ID_FIRST_FRAME, "First Frame\tHome", "Goes to the first frame"},
                {ID_WORK_AREA_START, "Work Area Start\tShift+Home", "Goes to the work area's first frame"},
                {ID_PREVIOUS_FRAME, "Previous Frame\tCtrl+Left", "Goes one frame back"},
                {ID_NEXT_FRAME, "Next Frame\tCtrl+Right", "Goes one frame on"},
                {ID_WORK_AREA_END, "Work Area End\tShift+End", "Goes to the work area's last frame"},
                {ID_LAST_FRAME, "Last Frame\tEnd", "Goes to the last frame"},
                {ID_SEGMENT_BACK_END, "Segment Back End\tI", "Goes to the active segment's first frame"},
                {ID_SEGMENT_FRONT_END, "Segment Front End\tO", "Goes to the active segment's last frame"},
                {ID_GO_TO_FRAME, "&Go to Frame...\tCtrl+G", "Goes to a frame by its number"},
                separator,
                {ID_BEGIN_WORK_AREA, "Begin Work Area\tB", "Starts the work area at the current frame"},
                {ID_END_WORK_AREA, "End Work Area\tN", "Ends the work area at the current frame"},
                {ID_SET_SEGMENT_BACK, "Set Segment Back\tAlt+[", "Starts the active segment at the current frame"},
                {ID_SET_SEGMENT_FRONT, "Set Segment Front\tAlt+]", "Ends the active segment at the current frame"},
                separator,
                {ID_TIME_LOOP, "&Loop", "Plays the work area over and over"}});
  places.project_popups.push_back(append_popup(*time, here, "Frame &Rate", popup(m, {{ID_FRAME_RATE_10, "10 fps", "Plays 10 frames a second"},
                                             {ID_FRAME_RATE_25, "25 fps", "Plays 25 frames a second"},
                                             {ID_FRAME_RATE_30, "30 fps", "Plays 30 frames a second"},
                                             {ID_FRAME_RATE_50, "50 fps", "Plays 50 frames a second"}})));
  return time;
}

}  // namespace

MainMenuResource MainMenu(ui::ResourceModule& m) {
  MainMenuResource built{std::make_shared<ui::Menu>(), {}};
  ui::Menu* bar = built.bar.get();
  MainMenuPlaces& places = built.places;
  auto file = std::make_shared<ui::Menu>();
  places.file = append_popup(*bar, {}, "&File", file);
  fill_file_menu(m, *file, places);
  places.edit = MenuPlace{{bar->GetMenuItemCount()}};
  bar->AppendPopup("&Edit", edit_menu(m, places));
  bar->AppendPopup("&Segment", segment_menu(m));
  const MenuPlace display{{bar->GetMenuItemCount()}};
  bar->AppendPopup("&Display", display_menu(m, display, places));
  const MenuPlace time{{bar->GetMenuItemCount()}};
  bar->AppendPopup("&Time", time_menu(m, time, places));
  bar->AppendPopup(
      "Track&line",
      popup(m, {{ID_TRACKLINE_ZOOM_IN, "Zoom In\t+", "Doubles the trackline's time scale"},
                {ID_TRACKLINE_ZOOM_OUT, "Zoom Out\t-", "Halves the trackline's time scale"},
                {ID_TRACKLINE_FIT, "Fit in Window\tCtrl+Alt+Home", "Shows every frame in the trackline"}}));
  bar->AppendPopup(
      "&After Effects",
      popup(m, {{ID_SWITCH_TO_AE, "Switch to After Effects",
                 "Changes the focus on Adobe(R) After Effects(R) application, launches it if required"},
                separator,
                {ID_AE_IMPORT_PROJECT, "Import Project", "Transfers active footage as underlay from AE into Tarnwick"},
                {ID_AE_IMPORT_OVERLAY, "Import Overlay",
                 "Transfers active footage as live or still overlay from AE into Tarnwick"},
                separator,
                {ID_AE_EXPORT_PROJECT, "Export Project", "Transfers open in Tarnwick project as a new composition in AE"},
                {ID_AE_EXPORT_TRANSFORMATIONS, "Export Transformations",
                 "Performs export of motions from Tarnwick into current composition's layer in AE"}}));
  bar->AppendPopup("&Help", popup(m, {{ID_HELP_MANUAL, "Tarnwick &Manual...", "Opens the manual"},
                                      {ID_APP_ABOUT, "&About Tarnwick...", "Shows the program's version"}}));
  return built;
}

}  // namespace app
