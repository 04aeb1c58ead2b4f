#include "app/view/tw_view.h"


#include "app/profile.h"
#include "app/view/mask_edit_session.h"
#include "model/composition_document.h"
#include "platform/ui/scroll_bar.h"

namespace {

const char* const time_section = "Time";
constexpr double min_zoom = 0.01;
constexpr double max_zoom = 100.0;
constexpr int image_margin = 5;
constexpr int flat_bar_thickness = 12;

}  // namespace

TWView::TWView(CompositionDocument& document, const Profile& profile, ImageCache& cache)
    : document_(document),
      profile_(profile),
      session_(std::make_unique<MaskEditSession>(*this)),
      merger_(displayed_, cache) {
  SetZoomLimits(min_zoom, max_zoom);
  SetMargin(image_margin);
  style_ = LoadDisplayStyle(profile_);
  playTimerDelay_ = profile_.GetInt(time_section, "PlayTimerDelay", 100);
  autoFollow_ = profile_.GetInt(time_section, "AutoFollow", 0) != 0;
  loop_ = profile_.GetInt(time_section, "Loop", 1) != 0;
  AddCommands();
}

TWView::~TWView() {
  if (exists()) DestroyWindow();
  session_.reset();
  SaveDisplayStyle(profile_, style_);
  profile_.WriteInt(time_section, "PlayTimerDelay", playTimerDelay_);
  profile_.WriteInt(time_section, "AutoFollow", autoFollow_ ? 1 : 0);
  profile_.WriteInt(time_section, "Loop", loop_ ? 1 : 0);
  merger_.Shutdown();
  displayed_.Release();
}

int TWView::OnCreate() {
  PanView::OnCreate();
  displayed_.view = id();
  ui::SetScrollBarThickness(*this, flat_bar_thickness);
  UpdateFrame(false);
  return 0;
}

void TWView::OnDestroy() {
  displayed_.view = 0;
  SetTool(nullptr);
  StopTimer();
  StopComposing();
}

void TWView::StopComposing() {
  merger_.DropPending();
  merger_.WaitIdle();
}

bool TWView::HasComposition() const { return !document_.FrameFiles().empty(); }

void TWView::SetEditMode(int mode) {
  if (mode == editMode_) return;
  editMode_ = mode;
  displayed_.MarkUnpainted();
  UpdateFrame(false);
}

void TWView::SetPlayMode(int mode) {
  if (mode == playMode_) return;
  const Span area = document_.WorkArea();
  if ((mode == Forward || mode == Backward) && area.last <= area.first) return;
  if (mode == Follow) {
    if (playMode_ != Stopped) StopTimer();
    playMode_ = Follow;
    // Without an active segment the frame shows the map's segment, which need not be the one followed.
    const bool followed_is_active =
        document_.ActiveSegment() >= 0 && followed_ == &document_.SegmentAt(document_.ActiveSegment());
    if (followed_ != nullptr && !followed_is_active) UpdateFrame(false);
    // Following shows the tracked segment's own tint, which the editing display would hide.
    document_.EndMaskEditing();
    return;
  }
  if (playMode_ == Follow) followed_ = nullptr;
  playMode_ = mode;
  if (mode == Stopped) {
    StopTimer();
    document_.SetCurrentFrame(document_.ShownFrame());
  } else {
    ScheduleNextFrame(true);
  }
}

void TWView::SetPlayTimerDelay(unsigned ms) {
  if (ms == playTimerDelay_) return;
  playTimerDelay_ = ms;
  if (timer_ != 0) SetTimer(play_timer, playTimerDelay_);
}

void TWView::StopTimer() {
  if (timer_ != 0 && exists()) KillTimer(timer_);
  timer_ = 0;
}

void TWView::OnTimer(unsigned id) {
  if (id != play_timer) return;
  // A busy Merger holds the shown frame for this tick. The timer keeps running: the frame being
  // composed is the one ahead, whose hand-over does not repaint, so no draw would start it again.
  if (merger_.IsBusy()) return;
  const int shown = document_.ShownFrame();
  int next = shown;
  if (playMode_ == Forward) {
    next = NextPlayFrame();
    if (next == shown - 1) playMode_ = Backward;
  } else if (playMode_ == Backward) {
    next = PreviousPlayFrame();
    if (next == shown + 1) playMode_ = Forward;
  } else {
    return;
  }
  document_.SetShownFrame(next, false);
}

// A work area of one frame holds on it: turning back would leave the area.
int TWView::NextPlayFrame() const {
  const Span area = document_.WorkArea();
  const int s = document_.ShownFrame();
  if (area.last - area.first < 2) return area.first;
  if (s + 1 < area.last) return s + 1;
  if (!loop_ && s + 1 == area.last) return area.last - 2;
  return area.first;
}

int TWView::PreviousPlayFrame() const {
  const Span area = document_.WorkArea();
  const int s = document_.ShownFrame();
  if (area.last - area.first < 2) return area.first;
  if (s - 1 >= area.first) return s - 1;
  if (!loop_ && s - 1 == area.first - 1) return area.first + 1;
  return area.last - 1;
}

void TWView::ScheduleNextFrame(bool request_ahead) {
  if (displayed_.RepaintPending() || (playMode_ != Forward && playMode_ != Backward)) return;
  if (request_ahead) RequestFrame(playMode_ == Forward ? NextPlayFrame() : PreviousPlayFrame());
  if (timer_ == 0 && exists()) {
    SetTimer(play_timer, playTimerDelay_);
    timer_ = play_timer;
  }
}

bool TWView::TintSettingsChanged() {
  if (editMode_ != MaskEditing) return false;
  if (lastTint_.InverseMask == style_.InverseMask && lastTint_.MaskColor == style_.MaskColor &&
      lastTint_.MaskOpacity == style_.MaskOpacity)
    return false;
  lastTint_ = {style_.InverseMask, style_.MaskColor, style_.MaskOpacity};
  return true;
}
