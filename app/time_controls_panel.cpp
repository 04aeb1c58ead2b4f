#include "app/time_controls_panel.h"

#include <iterator>

#include "app/command_ids.h"
#include "widgets/placement.h"

namespace {

const MyFC::ToolBarEntry buttons[] = {
    {ID_WORK_AREA_START, "TIME_TOBEGINNING"},
    {ID_PREVIOUS_FRAME, "TIME_STEPBACKWARD"},
    {ID_PLAY_BACKWARD, "TIME_PLAYBACKWARD"},
    {ID_PAUSE, "TIME_PAUSE"},
    {ID_PLAY_FORWARD, "TIME_PLAYFORWARD"},
    {ID_NEXT_FRAME, "TIME_STEPFORWARD"},
    {ID_WORK_AREA_END, "TIME_TOEND"},
    {0, nullptr},
    {ID_TIME_LOOP, "TIME_LOOP"},
    {0, nullptr},
    {ID_FOLLOW, "TIME_FOLLOW"},
};

constexpr int bar_margin_x = 8, bar_margin_y = 32;
constexpr int bar_top = 8;       // below the caption
constexpr int field_spacing = 4;  // between the buttons and the field

}  // namespace

TimeControlsPanel::TimeControlsPanel(MainFrame* owner, CompositionDocument& document)
    : Panel(owner), time_edit_(document) {
  SetTitle("Time Controls");
  SetDockSide(top);
  tool_bar_.SetButtonSize(button_size.cx, button_size.cy);
  tool_bar_.SetButtons(buttons, static_cast<int>(std::size(buttons)));
  field_.SetLabel("Current frame:");
  field_.SetChild(&time_edit_);
  field_.SetAlignment(MyFC::ALIGN_HCENTER | MyFC::ALIGN_TOP);
  AddChild(&tool_bar_);
  AddChild(&field_);
}

gdi::size TimeControlsPanel::GetDefaultSize() const {
  const gdi::size bar = tool_bar_.GetPreferredSize();
  return {bar.cx + bar_margin_x, bar.cy + bar_margin_y};
}

void TimeControlsPanel::Layout() {
  const gdi::size own = GetSize();
  const gdi::rect area{0, caption_height, own.cx, own.cy};
  const gdi::size bar = tool_bar_.GetPreferredSize();
  const int bar_left = area.left + (area.width() - bar.cx) / 2, top = area.top + bar_top;
  tool_bar_.SetBounds({bar_left, top, bar_left + bar.cx, top + bar.cy});
  // The field's height follows its text, which needs the font the panel has in the tree.
  time_edit_.UpdateExtent();
  const int field_top = top + bar.cy + field_spacing;
  field_.SetBounds({area.left, field_top, area.right, field_top + field_.GetPreferredSize().cy});
}
