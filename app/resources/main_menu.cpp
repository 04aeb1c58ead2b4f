// Menu 128, the main frame's menu bar, with the status-bar prompt of every command in it.
// Later code finds some popups by position: File 8 (Render) and 13 (Preferences, holding
// Rendering Format at 1 with AVI at 0), Edit's last two (the watch lists), the five before
// Display's last, and Time's last (Frame Rate).
#include <initializer_list>
#include <memory>

#include "app/resources/app_resources.h"
#include "platform/ui/frame_window.h"

namespace app {
namespace {

struct entry {
  unsigned id;         // 0: a separator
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

std::shared_ptr<ui::Menu> file_menu(ui::ResourceModule& m) {
  auto render = popup(m, {{32867, "&Composition...", "Renders the work area of the composition"},
                          {32868, "&Overlay...", "Renders the work area of the overlay alone"}});
  auto avi = popup(m, {{33101, "stub", nullptr}});
  auto field = popup(m, {{33102, "Off", "Renders whole frames"},
                         {33103, "Upper First", "Interlaces pairs of frames, upper field first"},
                         {33104, "Lower First", "Interlaces pairs of frames, lower field first"}});
  auto format = std::make_shared<ui::Menu>();
  format->AppendPopup("AVI", avi);
  append(m, *format, {{32835, "BMP", "Renders BMP files"},
                          {32843, "GIF", "Renders GIF files"},
                          {32841, "JPEG", "Renders JPEG files"},
                          {32836, "PNG", "Renders PNG files"},
                          {32837, "TGA", "Renders TGA files"},
                          {32838, "TIFF", "Renders TIFF files"},
                          separator,
                          {32869, "Alpha", "Writes the alpha channel"}});
  format->AppendPopup("Field", field);
  auto cache = popup(m, {{32823, "25% of RAM", "Gives the image cache a quarter of the memory"},
                         {32824, "50% of RAM", "Gives the image cache half of the memory"},
                         {32825, "75% of RAM", "Gives the image cache three quarters of the memory"},
                         separator,
                         {32826, "Purge", "Empties the image cache"}});
  auto alignment = popup(m, {{32845, "Top-Left Corner", "Aligns new overlays to the top-left corner"},
                             {32846, "Top-Right Corner", "Aligns new overlays to the top-right corner"},
                             {32847, "Bottom-Left Corner", "Aligns new overlays to the bottom-left corner"},
                             {32848, "Bottom-Right Corner", "Aligns new overlays to the bottom-right corner"}});
  auto alpha = popup(m, {{32849, "Straight", "Reads the alpha of new overlays as straight"},
                         {32850, "Premultiplied", "Reads the alpha of new overlays as premultiplied"},
                         {32851, "Inverted Straight", "Reads the alpha of new overlays as inverted straight"},
                         {32852, "Inverted Premultiplied", "Reads the alpha of new overlays as inverted premultiplied"}});
  auto language = popup(m, {{32879, "English", "Shows the property hints in English"},
                            {32880, "Russian", "Shows the property hints in Russian"}});
  auto preferences = std::make_shared<ui::Menu>();
  preferences->AppendPopup("Cache Size", cache);
  preferences->AppendPopup("Rendering Format", format);
  preferences->AppendPopup("Overlay Alignment", alignment);
  preferences->AppendPopup("Overlay Alpha", alpha);
  preferences->AppendPopup("Property Hint Language", language);
  auto file = popup(m, {{57600, "&New Project...\tCtrl+N", "Starts a project from an image sequence"},
                        {57601, "&Open...\tCtrl+O", "Opens a project"},
                        {57602, "&Close Project", "Closes the project"},
                        separator,
                        {57603, "&Save\tCtrl+S", "Saves the project"},
                        {57604, "Save &As...", "Saves the project under a new name"},
                        separator,
                        {32803, "&Import Overlay...", "Loads an image or an image sequence as the overlay"}});
  file->AppendPopup("&Render", render);  // position 8
  append(m, *file, {separator,
                    {33107, "&Export Transforms...", "Writes the overlay's motion as keyframe data to a file"},
                    {33108, "Co&py Transforms", "Copies the overlay's motion as keyframe data"},
                    separator});
  file->AppendPopup("&Preferences", preferences);  // position 13
  append(m, *file, {separator,
                    {57616, "Recent File", "Opens this project"},
                    separator,
                    {ui::ID_APP_EXIT, "E&xit", "Quits the application"}});
  return file;
}

std::shared_ptr<ui::Menu> edit_menu(ui::ResourceModule& m) {
  auto edit = popup(m, {{57643, "&Undo\tCtrl+Z", "Undoes the last action"},
                        {57644, "&Redo\tShift+Ctrl+Z", "Redoes the action undone last"},
                        separator,
                        {57632, "&Clear\tDel", "Deletes the active segment or clears the selected overlay"},
                        separator});
  for (const char* watch : {"Undo Watch", "Redo Watch"}) {
    auto list = std::make_shared<ui::Menu>();
    list->AppendMenu(ui::MF_STRING, 0, "(Empty)");
    edit->AppendPopup(watch, list);
  }
  return edit;
}

std::shared_ptr<ui::Menu> segment_menu(ui::ResourceModule& m) {
  return popup(m, {{32773, "&New Segment\tCtrl+Shift+N", "Creates a segment keyed at the current frame"},
                   {32854, "New from &Active", "Creates a segment with the active segment's settings"},
                   separator,
                   {33122, "Activate below\tCtrl+Down", "Makes the segment below the active one active"},
                   {33123, "Activate above\tCtrl+Up", "Makes the segment above the active one active"},
                   separator,
                   {32804, "Import &Mask...", "Loads the active segment's mask from a file"},
                   {32832, "E&xport Mask...", "Writes the active segment's mask to a file"},
                   separator,
                   {32774, "&Process\tEnter", "Tracks the active segment"},
                   {32814, "&Cancel\tEsc", "Stops tracking the active segment"},
                   {33105, "Process A&ll", "Tracks every segment"},
                   {33106, "Cancel All", "Stops tracking every segment"},
                   separator,
                   {33125, "&Trim", "Drops the active segment's motion outside its span"}});
}

std::shared_ptr<ui::Menu> display_menu(ui::ResourceModule& m) {
  auto display = popup(m, {{32800, "&Preview", "Ends mask editing"},
                           {32801, "&Edit Mask\tM", "Edits the active segment's mask"},
                           separator,
                           {32780, "&Underlay", "Shows or hides the underlay"},
                           {32781, "&Overlay", "Shows or hides the overlay"},
                           {32782, "&Mask", "Shows or hides the mask"},
                           {32816, "&Inverse Mask", "Shows the mask's complement"},
                           separator,
                           {32863, "Zoom In\tCtrl++", "Zooms in about the centre"},
                           {32864, "Zoom Out\tCtrl+ -", "Zooms out about the centre"},
                           {32865, "Fit on Screen\tCtrl+0", "Fits the frame into the view"},
                           {32866, "Actual Pixels\tAlt+Ctrl+0", "Shows the frame at 100%"},
                           separator,
                           {32886, "Hand (H)", "Scrolls the view by dragging"},
                           {32887, "Zoom (Z)", "Zooms by clicking"},
                           {32892, "Brush (B)", "Paints the mask"},
                           {32894, "Paint Bucket (G)", "Fills an area of the mask"},
                           separator});
  display->AppendPopup("&Background Color", popup(m, {{32831, "System", "Shows the system's background"},
                                                      separator,
                                                      {32795, "Black", "Shows a black background"},
                                                      {32798, "Blue", "Shows a blue background"},
                                                      {32797, "Green", "Shows a green background"},
                                                      {32796, "Red", "Shows a red background"},
                                                      {32799, "White", "Shows a white background"},
                                                      separator,
                                                      {32833, "Custom...", "Chooses the background colour"}}));
  display->AppendPopup("Overlay &Opacity", popup(m, {{32858, "10%", "Shows the overlay at 10% opacity"},
                                                     {32859, "25%", "Shows the overlay at 25% opacity"},
                                                     {32860, "50%", "Shows the overlay at 50% opacity"},
                                                     {32861, "75%", "Shows the overlay at 75% opacity"},
                                                     {32862, "100%", "Shows the overlay opaque"}}));
  display->AppendPopup("Mask &Color", popup(m, {{32790, "Black", "Tints the mask black"},
                                                {32793, "Blue", "Tints the mask blue"},
                                                {32792, "Green", "Tints the mask green"},
                                                {32791, "Red", "Tints the mask red"},
                                                {32794, "White", "Tints the mask white"},
                                                separator,
                                                {32834, "Custom...", "Chooses the mask's colour"}}));
  display->AppendPopup("Mask O&pacity", popup(m, {{32784, "10%", "Tints the mask at 10% opacity"},
                                                  {32786, "25%", "Tints the mask at 25% opacity"},
                                                  {32787, "50%", "Tints the mask at 50% opacity"},
                                                  {32788, "75%", "Tints the mask at 75% opacity"},
                                                  {32789, "100%", "Tints the mask opaque"}}));
  display->AppendPopup("&Interpolation", popup(m, {{32839, "Nearest Neighbour", "Shows pixels unsmoothed"},
                                                   {32840, "Bilinear", "Shows pixels smoothed"}}));
  display->AppendPopup("&Bars", popup(m, {{32857, "&Right Bar", "Shows or hides the right bar"},
                                          {32856, "&Trackline", "Shows or hides the trackline"},
                                          {ui::ID_VIEW_STATUS_BAR, "&Status Bar", "Shows or hides the status bar"}}));
  return display;
}

std::shared_ptr<ui::Menu> time_menu(ui::ResourceModule& m) {
  auto time = popup(m, {{32771, "Play &Forward", "Plays forward"},
                        {32772, "Play &Backward", "Plays backward"},
                        {32830, "&Pause", "Stops playing"},
                        {32876, "F&ollow", "Follows the segment being tracked"},
                        {33126, "&Auto Follow", "Follows tracking whenever it runs"},
                        separator,
                        {33110, "First Frame\tHome", "Goes to the first frame"},
                        {32874, "Work Area Start\tShift+Home", "Goes to the work area's first frame"},
                        {32872, "Previous Frame\tCtrl+Left", "Goes one frame back"},
                        {32871, "Next Frame\tCtrl+Right", "Goes one frame on"},
                        {32875, "Work Area End\tShift+End", "Goes to the work area's last frame"},
                        {33111, "Last Frame\tEnd", "Goes to the last frame"},
                        {33112, "Segment Back End\tI", "Goes to the active segment's first frame"},
                        {33113, "Segment Front End\tO", "Goes to the active segment's last frame"},
                        {33119, "&Go to Frame...\tCtrl+G", "Goes to a frame by its number"},
                        separator,
                        {33117, "Begin Work Area\tB", "Starts the work area at the current frame"},
                        {33118, "End Work Area\tN", "Ends the work area at the current frame"},
                        {33120, "Set Segment Back\tAlt+[", "Starts the active segment at the current frame"},
                        {33121, "Set Segment Front\tAlt+]", "Ends the active segment at the current frame"},
                        separator,
                        {32855, "&Loop", "Plays the work area over and over"}});
  time->AppendPopup("Frame &Rate", popup(m, {{32818, "10 fps", "Plays 10 frames a second"},
                                              {32819, "25 fps", "Plays 25 frames a second"},
                                              {32821, "30 fps", "Plays 30 frames a second"},
                                              {32820, "50 fps", "Plays 50 frames a second"}}));
  return time;
}

}  // namespace

std::shared_ptr<ui::Menu> MainMenu(ui::ResourceModule& m) {
  auto bar = std::make_shared<ui::Menu>();
  bar->AppendPopup("&File", file_menu(m));
  bar->AppendPopup("&Edit", edit_menu(m));
  bar->AppendPopup("&Segment", segment_menu(m));
  bar->AppendPopup("&Display", display_menu(m));
  bar->AppendPopup("&Time", time_menu(m));
  bar->AppendPopup("Track&line", popup(m, {{33114, "Zoom In\t+", "Doubles the trackline's time scale"},
                                           {33115, "Zoom Out\t-", "Halves the trackline's time scale"},
                                           {33116, "Fit in Window\tCtrl+Alt+Home", "Shows every frame in the trackline"}}));
  bar->AppendPopup("&After Effects", popup(m, {{32777, "&Switch to After Effects", "Brings After Effects forward"},
                                               separator,
                                               {32806, "Import &Project", "Imports the project into After Effects"},
                                               {32807, "Import &Overlay", "Takes the active footage as the overlay"},
                                               separator,
                                               {32808, "Export P&roject", "Sends the project to After Effects"},
                                               {32809, "Export &Transformations",
                                                "Applies the overlay's motion to the selected layer"}}));
  bar->AppendPopup("&Help", popup(m, {{33124, "Tarnwick &Manual...", "Opens the manual"},
                                      {57664, "&About Tarnwick...", "Shows the program's version"}}));
  return bar;
}

}  // namespace app
