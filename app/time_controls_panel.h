#pragma once
// The right bar's "Time Controls": the playback and stepping buttons above the current-frame
// field. The buttons send the Time menu's commands and take their states from those commands'
// update handlers.
#include "app/panel.h"
#include "app/time_edit_control.h"
#include "widgets/labelled_widget.h"
#include "widgets/tool_bar.h"

class CompositionDocument;

class TimeControlsPanel final : public Panel {
 public:
  TimeControlsPanel(MainFrame* owner, CompositionDocument& document);

  // The buttons with a margin around them and room for the field below.
  [[nodiscard]] gdi::size GetDefaultSize() const override;
  void OnSize(int, int) override { Layout(); }
  void Layout() override;

  [[nodiscard]] const MyFC::ToolBar& tool_bar() const { return tool_bar_; }
  [[nodiscard]] const MyFC::LabelledWidget& field() const { return field_; }
  [[nodiscard]] TimeEditControl& time_edit() { return time_edit_; }

  static constexpr gdi::size button_size{19, 15};

 private:
  MyFC::ToolBar tool_bar_;
  MyFC::LabelledWidget field_;
  TimeEditControl time_edit_;
};
