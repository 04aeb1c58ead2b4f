// The view's commands: zoom, and the tools of the view and of mask editing.
#include <utility>

#include "app/command_ids.h"
#include "app/resources/app_resources.h"
#include "app/view/mask_edit_session.h"
#include "app/view/pan_tool.h"
#include "app/view/tw_view.h"
#include "app/view/zoom_tool.h"

void TWView::AddCommands() {
  ui::CommandMap& map = commands();
  auto centre = [this] {
    const gdi::size c = GetClientSize();
    return gdi::point{c.cx / 2, c.cy / 2};
  };
  map.On(ID_VIEW_ZOOMIN, [this, centre] { zoom_tool().ZoomInAt(centre().x, centre().y); });
  map.On(ID_VIEW_ZOOMOUT, [this, centre] { zoom_tool().ZoomOutAt(centre().x, centre().y); });
  map.On(ID_VIEW_FITONSCREEN, [this] { zoom_tool().FitOnScreen(); });
  map.On(ID_VIEW_ACTUALPIXELS, [this] { SetZoom(1.0); });
  map.On(ID_TOOL_HAND, [this] { SetTool(&pan_tool()); });
  map.On(ID_TOOL_ZOOM, [this] { SetTool(&zoom_tool()); });
  for (unsigned id : {ID_VIEW_ZOOMIN, ID_VIEW_ZOOMOUT, ID_VIEW_FITONSCREEN})
    map.OnUpdate(id, [this](ui::CmdUI& ui) { ui.Enable(HasComposition()); });
  map.OnUpdate(ID_VIEW_ACTUALPIXELS, [this](ui::CmdUI& ui) {
    ui.Enable(HasComposition());
    ui.SetCheck(zoom() == 1.0 ? 1 : 0);
  });
  map.OnUpdate(ID_TOOL_HAND, [this](ui::CmdUI& ui) {
    ui.Enable(HasComposition());
    ui.SetRadio(GetTool() == &pan_tool());
    ui.SetText(app::CommandTip(ID_TOOL_HAND));
  });
  map.OnUpdate(ID_TOOL_ZOOM, [this](ui::CmdUI& ui) {
    ui.Enable(HasComposition());
    ui.SetRadio(GetTool() == &zoom_tool());
    ui.SetText(app::CommandTip(ID_TOOL_ZOOM));
  });
  // The mask tools, only while a mask is edited.
  for (const auto& [id, tool] : {std::pair<unsigned, Tool*>{ID_TOOL_BRUSH, &session_->brush()},
                                 {ID_TOOL_FILL, &session_->fill()}}) {
    map.On(id, [this, tool = tool] {
      if (session_->segment() != nullptr) SetTool(tool);
    });
    map.OnUpdate(id, [this, id = id, tool = tool](ui::CmdUI& ui) {
      ui.Enable(session_->segment() != nullptr);
      ui.SetRadio(GetTool() == tool);
      ui.SetText(app::CommandTip(id));
    });
  }
}
