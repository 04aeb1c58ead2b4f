#include "app/tools_panel.h"

#include <iterator>

#include "widgets/placement.h"

namespace {

// 32885 is the arrow, which no command of the application handles, so its button stays disabled.
constexpr MyFC::ToolBarEntry tool_buttons[] = {
    {32886, "TOOL_HAND"},   {32887, "TOOL_ZOOM"},   {32885, "TOOL_ARROW"},  {0, nullptr},
    {32892, "TOOL_BRUSH"},  {32894, "TOOL_FILL"},   {32804, "IMPORT_MASK"}, {32832, "EXPORT_MASK"},
    {0, nullptr},           {57643, "TOOL_UNDO"},   {57644, "TOOL_REDO"},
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
