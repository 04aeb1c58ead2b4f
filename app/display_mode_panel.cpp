#include "app/display_mode_panel.h"

#include <iterator>

#include "app/command_ids.h"
#include "platform/gdi/objects.h"
#include "platform/ui/sys_color.h"
#include "widgets/colors.h"
#include "widgets/placement.h"

namespace {

constexpr MyFC::ToolBarEntry mode_button_table[] = {{ID_DISPLAY_PREVIEW, "DISPLAY_PREVIEW"},
                                                    {ID_DISPLAY_EDIT_MASK, "DISPLAY_EDITMASK"},
                                                    {ID_DISPLAY_EDIT_OVERLAY, "DISPLAY_EDITOVERLAY"}};

struct row_setting {
  const char* label;
  int label_side;  // 0 left of the child, 1 right of it
};

constexpr row_setting row_settings[8] = {
    {"Underlay", 1}, {"Overlay", 1}, {"Mask", 1},    {"Background:", 0},
    {"Opacity:", 0}, {"Color:", 0},  {"Opacity:", 0}, {"Inverse:", 0},
};

// A row's rectangle inside its cell: 4 pixels in from the sides, 2 from the top and bottom.
constexpr int row_margin = 4;
gdi::rect inset(gdi::rect cell) {
  return {cell.left + row_margin, cell.top + 2, cell.right - row_margin, cell.bottom - 2};
}

// The third line's rows, left to right from the second column: their widths.
constexpr int third_line_widths[3] = {45, 70, 50};
constexpr int third_line_gap = 4;
static_assert(DisplayModePanel::rows_width == DisplayModePanel::first_column_width + row_margin + third_line_widths[0] +
                                                  third_line_gap + third_line_widths[1] + third_line_gap +
                                                  third_line_widths[2] + row_margin,
              "the third line's last row ends, with its margin, at the rows' width");

constexpr int zoom_button_width = 25;

}  // namespace

DisplayModePanel::DisplayModePanel(MainFrame* owner, TWView& view)
    : Panel(owner),
      underlay_eye_(ID_TOGGLE_UNDERLAY, "EYE", "EYE_MASK"),
      overlay_eye_(ID_TOGGLE_OVERLAY, "EYE", "EYE_MASK"),
      mask_eye_(ID_TOGGLE_MASK, "EYE", "EYE_MASK"),
      background_swatch_(view),
      overlay_opacity_(view),
      mask_swatch_(view),
      mask_opacity_(view),
      inverse_box_(ID_INVERSE_MASK, "MYFC_CHECKBOX", "MYFC_CHECKBOX_MASK"),
      zoom_in_(view),
      zoom_out_(view),
      zoom_slider_(view),
      zoom_edit_(view) {
  MyFC::Widget* const children[8] = {&underlay_eye_, &overlay_eye_,  &mask_eye_,     &background_swatch_,
                                     &overlay_opacity_, &mask_swatch_, &mask_opacity_, &inverse_box_};
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    rows_[i].SetLabel(row_settings[i].label);
    rows_[i].SetLabelSide(row_settings[i].label_side);
    rows_[i].SetAlignment(MyFC::ALIGN_LEFT | MyFC::ALIGN_VCENTER);
    rows_[i].SetChild(children[i]);
    AddChild(&rows_[i]);
  }
  mode_buttons_.SetButtonSize(18, 16);
  mode_buttons_.SetButtons(mode_button_table, static_cast<int>(std::size(mode_button_table)));
  AddChild(&mode_buttons_);
  AddChild(&zoom_in_);
  AddChild(&zoom_out_);
  AddChild(&zoom_slider_);
  AddChild(&zoom_edit_);
  overlay_opacity_.UpdateExtent();
  mask_opacity_.UpdateExtent();
  SetTitle("Display Mode");
  SetDockSide(top);
}

gdi::size DisplayModePanel::GetDefaultSize() const {
  const gdi::size buttons = mode_buttons_.GetPreferredSize();
  return {buttons.cx + 160, buttons.cy + 3 * row_height + 1};
}

void DisplayModePanel::Layout() {
  PlaceRows();
  PlaceModeLine();
}

// Three lines of rows: the eyes in the first column; background and overlay opacity, then the
// mask's colour, opacity and inversion side by side, in the second.
void DisplayModePanel::PlaceRows() {
  const int w = GetSize().cx;
  for (int line = 0; line < 3; ++line) {
    const int top = caption_height + line * row_height;
    rows_[static_cast<std::size_t>(line)].SetBounds(inset({0, top, first_column_width, top + row_height}));
  }
  for (int line = 0; line < 2; ++line) {
    const int top = caption_height + line * row_height;
    rows_[static_cast<std::size_t>(3 + line)].SetBounds(inset({first_column_width, top, w, top + row_height}));
  }
  const gdi::rect third = inset({first_column_width, caption_height + 2 * row_height, w, caption_height + 3 * row_height});
  int left = third.left;
  for (std::size_t i = 0; i < 3; ++i) {
    rows_[5 + i].SetBounds({left, third.top, left + third_line_widths[i], third.bottom});
    left += third_line_widths[i] + third_line_gap;
  }
}

// The mode buttons in the bottom-left corner; to their right the zoom field, zoom out, the
// slider and zoom in, the field and the slider sharing what the buttons leave.
void DisplayModePanel::PlaceModeLine() {
  const gdi::size size = GetSize();
  const gdi::rect buttons = MyFC::AlignRect({0, caption_height, size.cx, size.cy}, mode_buttons_.GetPreferredSize(),
                                            MyFC::ALIGN_LEFT | MyFC::ALIGN_BOTTOM);
  mode_buttons_.SetBounds(buttons);
  const int t = size.cx - buttons.width();
  const int field = t >= 200 ? 100 : t - 100;
  const int slider = t >= 200 ? t - 150 : 50;
  int left = buttons.right + 1;
  const auto place = [&](MyFC::Widget& widget, int width) {
    widget.SetBounds({left, buttons.top, left + width, buttons.bottom});
    left += width;
  };
  place(zoom_edit_, field);
  place(zoom_out_, zoom_button_width);
  place(zoom_slider_, slider);
  place(zoom_in_, zoom_button_width);
}

void DisplayModePanel::OnPaint(gdi::device_context& dc, const gdi::rect& clip) {
  PaintCaption(dc, clip);
  const gdi::size size = GetSize();
  const gdi::pen line = gdi::CreatePen(gdi::PS_SOLID, 1, MyFC::BlendSysColors(ui::COLOR_BTNFACE, ui::COLOR_BTNSHADOW));
  const gdi::pen old = gdi::SelectObject(dc, line);
  const int button_line = size.cy - 1 - mode_buttons_.GetPreferredSize().cy;
  for (int y : {caption_height + row_height, caption_height + 2 * row_height, button_line}) {
    gdi::MoveToEx(dc, 0, y);
    gdi::LineTo(dc, size.cx, y);
  }
  gdi::MoveToEx(dc, first_column_width, caption_height);
  gdi::LineTo(dc, first_column_width, button_line);
  gdi::SelectObject(dc, old);
}
