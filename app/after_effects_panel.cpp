#include "app/after_effects_panel.h"

#include <iterator>

#include "app/command_ids.h"
#include "widgets/placement.h"

namespace {

constexpr MyFC::ToolBarEntry buttons[] = {
    {ID_SWITCH_TO_AE, "AE_LAUNCH"},
    {0, nullptr},
    {ID_AE_IMPORT_OVERLAY, "AE_IMPORT_OVERLAY"},
    {ID_AE_EXPORT_TRANSFORMATIONS, "AE_EXPORT_TRANSFORMATIONS"},
};

// What the panel adds to the tool bar in each direction: 8 pixels on either side.
constexpr int margin = 16;

}  // namespace

AfterFXPanel::AfterFXPanel(MainFrame* owner) : Panel(owner) {
  SetTitle("After Effects \u00ae");
  SetDockSide(top);
  tool_bar_.SetButtonSize(29, 26);
  tool_bar_.SetButtons(buttons, static_cast<int>(std::size(buttons)));
  AddChild(&tool_bar_);
}

gdi::size AfterFXPanel::GetDefaultSize() const {
  const gdi::size bar = tool_bar_.GetPreferredSize();
  return {bar.cx + margin, bar.cy + margin};
}

void AfterFXPanel::Layout() {
  const gdi::size s = GetSize();
  tool_bar_.SetBounds(MyFC::AlignRect({0, caption_height, s.cx, s.cy}, tool_bar_.GetPreferredSize(),
                                      MyFC::ALIGN_HCENTER | MyFC::ALIGN_VCENTER));
}
