#pragma once
// The right bar's "Display Mode" panel: which layers the view shows, the background colour,
// the overlay opacity, the mask's colour, opacity and inversion, the view-mode buttons and the
// zoom controls. The eyes, the inverse box and the mode buttons are command controls of the main
// window; the swatches and the opacity fields change the view's display style themselves.
#include <array>

#include "app/display_color_boxes.h"
#include "app/opacity_edits.h"
#include "app/panel.h"
#include "app/zoom_buttons.h"
#include "app/zoom_edit.h"
#include "app/zoom_slider.h"
#include "widgets/cmd_check_box.h"
#include "widgets/labelled_widget.h"
#include "widgets/tool_bar.h"

class TWView;

class DisplayModePanel final : public Panel {
 public:
  DisplayModePanel(MainFrame* owner, TWView& view);

  [[nodiscard]] gdi::size GetDefaultSize() const override;
  void Layout() override;
  void OnPaint(gdi::device_context& dc, const gdi::rect& clip) override;

  [[nodiscard]] const std::array<MyFC::LabelledWidget, 8>& rows() const { return rows_; }
  [[nodiscard]] MyFC::CmdCheckBox& underlay_eye() { return underlay_eye_; }
  [[nodiscard]] MyFC::CmdCheckBox& overlay_eye() { return overlay_eye_; }
  [[nodiscard]] MyFC::CmdCheckBox& mask_eye() { return mask_eye_; }
  [[nodiscard]] MyFC::CmdCheckBox& inverse_box() { return inverse_box_; }
  [[nodiscard]] BackgroundColorBox& background_swatch() { return background_swatch_; }
  [[nodiscard]] MaskColorBox& mask_swatch() { return mask_swatch_; }
  [[nodiscard]] OverlayOpacityEdit& overlay_opacity() { return overlay_opacity_; }
  [[nodiscard]] MaskOpacityEdit& mask_opacity() { return mask_opacity_; }
  [[nodiscard]] MyFC::ToolBar& mode_buttons() { return mode_buttons_; }
  [[nodiscard]] ZoomIn& zoom_in() { return zoom_in_; }
  [[nodiscard]] ZoomOut& zoom_out() { return zoom_out_; }
  [[nodiscard]] ZoomSlider& zoom_slider() { return zoom_slider_; }
  [[nodiscard]] ZoomEdit& zoom_edit() { return zoom_edit_; }

  static constexpr int row_height = 19;
  static constexpr int first_column_width = 75;
  // Where the inverse box's row, the last of the third line, ends with its margin.
  static constexpr int rows_width = 256;

 private:
  void PlaceRows();
  void PlaceModeLine();

  MyFC::CmdCheckBox underlay_eye_;
  MyFC::CmdCheckBox overlay_eye_;
  MyFC::CmdCheckBox mask_eye_;
  BackgroundColorBox background_swatch_;
  OverlayOpacityEdit overlay_opacity_;
  MaskColorBox mask_swatch_;
  MaskOpacityEdit mask_opacity_;
  MyFC::CmdCheckBox inverse_box_;
  std::array<MyFC::LabelledWidget, 8> rows_;
  MyFC::ToolBar mode_buttons_{true};
  ZoomIn zoom_in_;
  ZoomOut zoom_out_;
  ZoomSlider zoom_slider_;
  ZoomEdit zoom_edit_;
};
