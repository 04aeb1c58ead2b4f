#include "app/trackline_commands.h"

#include "app/command_ids.h"
#include "app/main_frame.h"
#include "app/tarnwick.h"
#include "model/composition_document.h"
#include "trackline/tw_trackline.h"

namespace {

// Null without a main window, or when the library could not make the control.
TW::Trackline* trackline(const Tarnwick& app) {
  MainFrame* frame = app.GetMainFrame();
  return frame != nullptr ? frame->trackline_panel().trackline() : nullptr;
}

// A trackline over a composition with frames, for which `can` holds.
bool usable(const Tarnwick& app, bool (*can)(TW::Trackline&)) {
  TW::Trackline* control = trackline(app);
  return control != nullptr && HasFrames(app) && can(*control);
}

void on(Tarnwick& app, unsigned id, void (*act)(TW::Trackline&), bool (*can)(TW::Trackline&)) {
  app.commands().On(id, [&app, act] {
    if (TW::Trackline* control = trackline(app)) act(*control);
  });
  app.commands().OnUpdate(id, [&app, can](ui::CmdUI& ui) { ui.Enable(usable(app, can)); });
}

}  // namespace

void AddTracklineCommands(Tarnwick& app) {
  on(app, ID_TRACKLINE_ZOOM_IN, [](TW::Trackline& t) { t.ZoomIn(); }, [](TW::Trackline& t) { return !t.IsAtMaxScale(); });
  on(app, ID_TRACKLINE_ZOOM_OUT, [](TW::Trackline& t) { t.ZoomOut(); }, [](TW::Trackline& t) { return !t.IsAtMinScale(); });
  on(app, ID_TRACKLINE_FIT, [](TW::Trackline& t) { t.ZoomToFit(); }, [](TW::Trackline& t) { return !t.IsAtMinScale(); });
}
