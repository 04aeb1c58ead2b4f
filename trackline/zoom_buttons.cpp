#include "trackline/internal/zoom_buttons.h"

#include "trackline/internal/trackline_control.h"

namespace trackline {

ZoomIn::ZoomIn(TWTrackline& owner) : SmallButton("ZoomIn", "ZoomInMask"), owner_(&owner) { owner.AddChild(this); }

void ZoomIn::OnClick() { owner_->ZoomIn(); }

ZoomOut::ZoomOut(TWTrackline& owner) : SmallButton("ZoomOut", "ZoomOutMask"), owner_(&owner) { owner.AddChild(this); }

void ZoomOut::OnClick() { owner_->ZoomOut(); }

}  // namespace trackline
