#include "app/playback_commands.h"

#include <string>
#include <tuple>

#include "app/command_ids.h"
#include "app/main_frame.h"
#include "app/tarnwick.h"
#include "app/view/tw_view.h"
#include "model/composition_document.h"
#include "model/segment_processor.h"

namespace {

// Its idle event read without waiting: set while nothing is queued or tracked.
bool processor_busy() {
  SegmentProcessor* processor = InstalledSegmentProcessor();
  return processor != nullptr && !processor->IdleEvent().wait(0);
}

// Playing starts in preview: a mask being edited is not played over.
void play(Tarnwick& app, int mode) {
  app.document()->EndMaskEditing();
  app.GetMainFrame()->view().SetPlayMode(mode);
}

}  // namespace

void AddPlaybackCommands(Tarnwick& app) {
  ui::CommandMap& map = app.commands();
  const auto view = [&app]() -> TWView& { return app.GetMainFrame()->view(); };
  map.On(ID_PLAY_FORWARD, [&app] { play(app, TWView::Forward); });
  map.On(ID_PLAY_BACKWARD, [&app] { play(app, TWView::Backward); });
  map.On(ID_PAUSE, [=] { view().SetPlayMode(TWView::Stopped); });
  map.On(ID_FOLLOW, [=] { view().SetPlayMode(TWView::Follow); });
  map.On(ID_PLAY_OR_PAUSE, [=] { view().SetPlayMode(view().GetPlayMode() == TWView::Stopped ? TWView::Forward : TWView::Stopped); });
  map.On(ID_PLAY_BACKWARD_OR_PAUSE,
         [=] { view().SetPlayMode(view().GetPlayMode() == TWView::Backward ? TWView::Stopped : TWView::Backward); });
  map.On(ID_AUTO_FOLLOW, [=] { view().SetAutoFollow(!view().AutoFollow()); });

  // A radio mark for the mode the command starts; a tool button also gets its tip.
  for (auto [id, mode, text] : {std::tuple{ID_PLAY_FORWARD, TWView::Forward, "Play Forward"},
                                std::tuple{ID_PLAY_BACKWARD, TWView::Backward, "Play Backward"},
                                std::tuple{ID_PAUSE, TWView::Stopped, "Pause"},
                                std::tuple{ID_FOLLOW, TWView::Follow, "Follow"}}) {
    const bool needs_tracking = id == ID_FOLLOW;
    map.OnUpdate(id, [&app, needs_tracking, mode = mode, text = std::string(text)](ui::CmdUI& ui) {
      ui.Enable(HasFrames(app) && (!needs_tracking || processor_busy()));
      ui.SetRadio(app.GetMainFrame() != nullptr && app.GetMainFrame()->view().GetPlayMode() == mode);
      if (!ui.IsMenuItem()) ui.SetText(text);
    });
  }
  for (unsigned id : {ID_PLAY_OR_PAUSE, ID_PLAY_BACKWARD_OR_PAUSE})
    map.OnUpdate(id, [&app](ui::CmdUI& ui) { ui.Enable(HasFrames(app)); });
  map.OnUpdate(ID_AUTO_FOLLOW, [&app](ui::CmdUI& ui) {
    ui.Enable(HasFrames(app));
    ui.SetCheck(app.GetMainFrame() != nullptr && app.GetMainFrame()->view().AutoFollow() ? 1 : 0);
  });
}
