#include "trackline/internal/zoom_slider.h"

#include "trackline/internal/trackline_control.h"
#include "trackline/internal/zoom_mapping.h"

namespace trackline {

ZoomSlider::ZoomSlider(TWTrackline& owner) : owner_(&owner) { owner.AddChild(this); }

void ZoomSlider::OnValueChanged(double value) {
  if (owner_->IsEmpty()) return;
  if (const auto scale = ZoomScale(value, owner_->GetFitScale(), TWTrackline::MaxScale())) owner_->SetScale(*scale);
}

void ZoomSlider::SyncToScale() {
  if (const auto value = ZoomSliderValue(owner_->scale(), owner_->GetFitScale(), TWTrackline::MaxScale()))
    SetValue(*value);
}

}  // namespace trackline
