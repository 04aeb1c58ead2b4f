#include "app/zoom_buttons.h"

#include "app/command_ids.h"
#include "app/resources/app_resources.h"
#include "app/view/tw_view.h"
#include "app/view/zoom_tool.h"

ZoomIn::ZoomIn(TWView& view) : SmallButton("ZoomIn", "ZoomInMask"), view_(&view) {}

std::string ZoomIn::GetToolTipText() const { return app::CommandTip(ID_VIEW_ZOOMIN); }

void ZoomIn::OnClick() {
  if (view_->HasComposition()) view_->zoom_tool().ZoomCentred(view_->zoom() * 2.0);
}

ZoomOut::ZoomOut(TWView& view) : SmallButton("ZoomOut", "ZoomOutMask"), view_(&view) {}

std::string ZoomOut::GetToolTipText() const { return app::CommandTip(ID_VIEW_ZOOMOUT); }

void ZoomOut::OnClick() {
  if (view_->HasComposition()) view_->zoom_tool().ZoomCentred(view_->zoom() * 0.5);
}
