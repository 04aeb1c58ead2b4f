#include "app/time_commands.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>

#include "app/command_ids.h"
#include "app/go_to_frame_dlg.h"
#include "app/main_frame.h"
#include "app/segment_commands.h"
#include "app/tarnwick.h"
#include "app/view/tw_view.h"
#include "model/composition_document.h"
#include "platform/ui/message_box.h"

namespace {

using Frame = std::optional<int>;
using FrameOf = Frame (*)(const CompositionDocument&);

// A move to `target`, disabled on the frame `limit` (the target itself unless given). Moves that
// need the view stopped are disabled while it plays; the others stop it.
struct Move {
  unsigned id;
  const char* button_text;  // null: the command's elements keep their text
  bool needs_stopped;
  FrameOf target;
  FrameOf limit;
};

Frame segment_first(const CompositionDocument& d) {
  const TWSegment* s = ActiveSegment(d);
  return s != nullptr ? Frame(s->TimeSpan().first) : std::nullopt;
}
Frame segment_last(const CompositionDocument& d) {
  const TWSegment* s = ActiveSegment(d);
  return s != nullptr ? Frame(s->TimeSpan().last - 1) : std::nullopt;
}

const Move moves[] = {
    {ID_FIRST_FRAME, nullptr, true, [](const CompositionDocument&) { return Frame(0); }, nullptr},
    {ID_WORK_AREA_START, "Work Area Start", true, [](const CompositionDocument& d) { return Frame(d.WorkArea().first); },
     nullptr},
    {ID_PREVIOUS_FRAME, "Previous Frame", true, [](const CompositionDocument& d) { return Frame(d.CurrentFrame() - 1); },
     [](const CompositionDocument&) { return Frame(0); }},
    {ID_NEXT_FRAME, "Next Frame", true, [](const CompositionDocument& d) { return Frame(d.CurrentFrame() + 1); },
     [](const CompositionDocument& d) { return Frame(d.FrameCount() - 1); }},
    {ID_WORK_AREA_END, "Work Area End", true, [](const CompositionDocument& d) { return Frame(d.WorkArea().last - 1); },
     nullptr},
    {ID_LAST_FRAME, nullptr, true, [](const CompositionDocument& d) { return Frame(d.FrameCount() - 1); }, nullptr},
    {ID_SEGMENT_BACK_END, nullptr, false, segment_first, nullptr},
    {ID_SEGMENT_FRONT_END, nullptr, false, segment_last, nullptr},
};

bool move_enabled(const Move& move, const CompositionDocument& d, bool stopped) {
  if (d.FrameCount() == 0 || (move.needs_stopped && !stopped)) return false;
  const Frame limit = (move.limit != nullptr ? move.limit : move.target)(d);
  return limit.has_value() && *limit != d.CurrentFrame();
}

int clamped_to_int(std::int64_t value) {
  return static_cast<int>(
      std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// The number typed is the one shown on screen: the start frame comes off in 64 bits, and the
// document clamps what remains to the composition.
void go_to_frame(Tarnwick& app) {
  CompositionDocument& d = *app.document();
  GoToFrameDlg dialog;
  dialog.number = clamped_to_int(std::int64_t{d.ShownFrame()} + d.StartFrame());
  if (dialog.DoModal(app.GetMainFrame()->id()) != ui::IDOK) return;
  d.SetCurrentFrame(clamped_to_int(std::int64_t{dialog.number} - d.StartFrame()));
}

// The span commands keep the key frame inside the span they set.
void add_span_commands(Tarnwick& app) {
  ui::CommandMap& map = app.commands();
  const auto document = [&app]() -> CompositionDocument& { return *app.document(); };
  map.On(ID_BEGIN_WORK_AREA, [=] {
    CompositionDocument& d = document();
    d.CompositionInterface().SetWorkArea({d.CurrentFrame(), d.WorkArea().last});
  });
  map.On(ID_END_WORK_AREA, [=] {
    CompositionDocument& d = document();
    d.CompositionInterface().SetWorkArea({d.WorkArea().first, d.CurrentFrame() + 1});
  });
  map.On(ID_SET_SEGMENT_BACK, [=] {
    if (TWSegment* s = ActiveSegment(document())) s->Interface().SetTimeSpan({document().CurrentFrame(), s->TimeSpan().last});
  });
  map.On(ID_SET_SEGMENT_FRONT, [=] {
    if (TWSegment* s = ActiveSegment(document()))
      s->Interface().SetTimeSpan({s->TimeSpan().first, document().CurrentFrame() + 1});
  });

  const auto enable_when = [&map, &app](unsigned id, bool (*rule)(const CompositionDocument&)) {
    map.OnUpdate(id, [&app, rule](ui::CmdUI& ui) { ui.Enable(app.document() != nullptr && rule(*app.document())); });
  };
  enable_when(ID_BEGIN_WORK_AREA, [](const CompositionDocument& d) {
    return d.FrameCount() > 0 && d.CurrentFrame() != d.WorkArea().first && d.CurrentFrame() < d.WorkArea().last;
  });
  enable_when(ID_END_WORK_AREA, [](const CompositionDocument& d) {
    return d.FrameCount() > 0 && d.WorkArea().last != d.CurrentFrame() + 1 && d.CurrentFrame() >= d.WorkArea().first;
  });
  enable_when(ID_SET_SEGMENT_BACK, [](const CompositionDocument& d) {
    const TWSegment* s = ActiveSegment(d);
    return s != nullptr && d.CurrentFrame() != s->TimeSpan().first && d.CurrentFrame() <= s->KeyFrame();
  });
  enable_when(ID_SET_SEGMENT_FRONT, [](const CompositionDocument& d) {
    const TWSegment* s = ActiveSegment(d);
    return s != nullptr && s->TimeSpan().last != d.CurrentFrame() + 1 && d.CurrentFrame() >= s->KeyFrame();
  });
}

}  // namespace

void AddTimeCommands(Tarnwick& app) {
  ui::CommandMap& map = app.commands();
  for (const Move& move : moves) {
    map.On(move.id, [&app, &move] {
      if (const Frame frame = move.target(*app.document())) app.document()->SetCurrentFrame(*frame);
    });
    map.OnUpdate(move.id, [&app, &move](ui::CmdUI& ui) {
      const bool stopped = app.GetMainFrame() != nullptr && app.GetMainFrame()->view().GetPlayMode() == TWView::Stopped;
      ui.Enable(app.document() != nullptr && move_enabled(move, *app.document(), stopped));
      if (move.button_text != nullptr && !ui.IsMenuItem()) ui.SetText(move.button_text);
    });
  }
  map.On(ID_GO_TO_FRAME, [&app] { go_to_frame(app); });
  map.OnUpdate(ID_GO_TO_FRAME, [&app](ui::CmdUI& ui) { ui.Enable(HasFrames(app)); });
  add_span_commands(app);
}
