#include "app/tools_panel.h"

#include <iterator>

#include "app/command_ids.h"
#include "widgets/placement.h"

namespace {

// No command of the application handles the arrow, so its button stays disabled.
constexpr MyFC::ToolBarEntry tool_buttons[] = {
    {ID_TOOL_HAND, "TOOL_HAND"},     {ID_TOOL_ZOOM, "TOOL_ZOOM"},       {ID_TOOL_ARROW, "TOOL_ARROW"},
    {0, nullptr},                    {ID_TOOL_BRUSH, "TOOL_BRUSH"},     {ID_TOOL_FILL, "TOOL_FILL"},
    {ID_IMPORT_MASK, "IMPORT_MASK"}, {ID_EXPORT_MASK, "EXPORT_MASK"},   {0, nullptr},
    {ID_EDIT_UNDO, "TOOL_UNDO"},     {ID_EDIT_REDO, "TOOL_REDO"},
};

constexpr int border = 4;

}  // namespace

ToolsPanel::ToolsPanel(MainFrame* owner) : Panel(owner) {
  AddChild(&tool_bar_);
  SetTitle("Tools");
  SetDockSide(fill);
  tool_bar_.SetButtonSize(21, 21);
  tool_bar_.SetButtons(tool_buttons, static_cast<int>(std::size(tool_buttons)));
}

gdi::size ToolsPanel::GetDefaultSize() const {
  const gdi::size bar = tool_bar_.GetPreferredSize();
  return {bar.cx + 2 * border, bar.cy + 2 * border};
}

// Centred at the top below the caption, one border lower.
void ToolsPanel::Layout() {
  const gdi::size size = GetSize();
  gdi::rect place = MyFC::AlignRect({0, caption_height, size.cx, size.cy}, tool_bar_.GetPreferredSize(),
                                    MyFC::ALIGN_HCENTER | MyFC::ALIGN_TOP);
  place.top += border;
  place.bottom += border;
  tool_bar_.SetBounds(place);
}
