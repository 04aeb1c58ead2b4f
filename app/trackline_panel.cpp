#include "app/trackline_panel.h"

#include "trackline/tw_trackline.h"
#include "widgets/events.h"

TracklinePanel::TracklinePanel(MainFrame* owner, TW::Composition& composition)
    : Panel(owner), composition_(composition), trackline_(CreateTrackline()) {
  SetTitle("Trackline Control");
  if (trackline_ == nullptr) return;
  AddChild(trackline_);
  trackline_->ShowSizeGrip(false);
}

TracklinePanel::~TracklinePanel() {
  if (trackline_ == nullptr) return;
  RemoveChild(trackline_);
  trackline_->SetComposition(nullptr);
  FreeTrackline(trackline_);
}

void TracklinePanel::OnSize(int width, int height) {
  if (trackline_ != nullptr) trackline_->SetBounds({0, caption_height, width, height});
}

bool TracklinePanel::HandleEvent(MyFC::Event& event) {
  if (trackline_ != nullptr) {
    if (event.kind == MyFC::EventKind::window_create) trackline_->SetComposition(&composition_);
    if (event.kind == MyFC::EventKind::window_destroy) trackline_->SetComposition(nullptr);
  }
  return Panel::HandleEvent(event);
}
