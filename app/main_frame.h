#pragma once
// The application's one top-level window and the root of its control tree: the tool bar on the
// left, the right and bottom bars with their panels, the splitters and grips between them and
// the view, the status bar, and the place of the image view. It lays these out itself from the
// bar state, which it keeps in the profile's "Layout" section.
#include "app/after_effects_panel.h"
#include "app/display_mode_panel.h"
#include "app/grips.h"
#include "app/gridset_panel.h"
#include "app/panel_bar.h"
#include "app/splitters.h"
#include "app/time_controls_panel.h"
#include "app/tools_panel.h"
#include "app/trackline_panel.h"
#include "app/view/tw_view.h"
#include "platform/ui/frame_window.h"
#include "platform/ui/status_bar.h"
#include "widgets/custom_window.h"

class CompositionDocument;
class Profile;

class MainFrame final : public MyFC::CustomWindow<ui::FrameWindow> {
 public:
  // The view composes through `cache`, the application's.
  MainFrame(CompositionDocument& document, const Profile& profile, ImageCache& cache);
  ~MainFrame() override;

  // Loads the window from resource 128; false when it cannot be created.
  bool Create();
  // The project's name and modified mark, then "Tarnwick"; "Tarnwick" alone without frames.
  void UpdateTitle();
  void RecalcLayout(bool notify = true) override;
  // The compressor items of the "AVI" submenu are made at run time: the application gives
  // their prompts.
  void GetMessageString(unsigned id, std::string& text) const override;

  // The one way to change the bar state: sizes are kept inside the window, snapped to the
  // size at which the view shows the whole frame, and at least the bars' minima.
  void SetBarSizes(int right_size, int bottom_size, bool right_visible, bool bottom_visible);
  void ToggleRightBar();
  void ToggleBottomBar();
  [[nodiscard]] int GetRightBarSize() const { return right_bar_size_; }
  [[nodiscard]] int GetBottomBarSize() const { return bottom_bar_size_; }
  [[nodiscard]] bool IsRightBarVisible() const { return right_bar_visible_; }
  [[nodiscard]] bool IsBottomBarVisible() const { return bottom_bar_visible_; }
  [[nodiscard]] bool IsRightBarAutoHidden() const { return right_bar_auto_hidden_; }
  [[nodiscard]] bool IsBottomBarAutoHidden() const { return bottom_bar_auto_hidden_; }
  // A drag takes over from a bar the frame hid: a larger window no longer brings it back.
  void ClearAutoHidden(bool right, bool bottom);

  // The client area less the status bar's strip (empty before the window exists), the right
  // bar's left edge and the bottom bar's top edge; the splitters lie just inside these.
  [[nodiscard]] gdi::rect LayoutArea() const;
  [[nodiscard]] int RightEdge() const;
  [[nodiscard]] int BarsBottom() const;

  // While set, the pointer over the frame's tree shows the arrow with hourglass.
  void SetBusyCursor(bool busy) { busy_cursor_ = busy; }
  bool OnSetCursor(gdi::point p) override;
  using ui::FrameWindow::OnSetCursor;  // the window's own cursor message, beside the tree's
  bool HandleEvent(MyFC::Event& event) override;

  [[nodiscard]] ToolPanelBar& tool_bar() { return tool_panel_bar_; }
  [[nodiscard]] RightPanelBar& right_bar() { return right_panel_bar_; }
  [[nodiscard]] BottomPanelBar& bottom_bar() { return bottom_panel_bar_; }
  [[nodiscard]] AfterFXPanel& after_effects_panel() { return after_effects_panel_; }
  [[nodiscard]] TimeControlsPanel& time_controls() { return time_controls_panel_; }
  [[nodiscard]] GridsetPanel& property_panel() { return property_editor_panel_; }
  [[nodiscard]] TracklinePanel& trackline_panel() { return trackline_panel_; }
  [[nodiscard]] ToolsPanel& tools_panel() { return tools_panel_; }
  [[nodiscard]] TWView& view() { return view_; }
  [[nodiscard]] DisplayModePanel& display_mode_panel() { return display_mode_panel_; }
  [[nodiscard]] ui::StatusBar& status_bar() { return status_bar_; }

  static constexpr int status_bar_height = 16;
  static constexpr int splitter_width = 5;

 protected:
  int OnCreate() override;
  void OnDestroy() override;
  void OnSize(unsigned type, int cx, int cy) override;
  // The close-project command runs first; the window closes only when no frames are left.
  void OnClose() override;
  void OnSetFocus(ui::window_id old) override;

 private:
  // The client extent left to the right and bottom bars.
  [[nodiscard]] gdi::size BarRoom() const;
  [[nodiscard]] bool StatusBarShown() const;
  // The bars' toggles, in the frame's own command map.
  void AddCommands();

  CompositionDocument& document_;
  const Profile& profile_;
  int right_bar_size_ = 200;
  int bottom_bar_size_ = 200;
  bool right_bar_visible_ = true;
  bool bottom_bar_visible_ = true;
  bool right_bar_auto_hidden_ = false;
  bool bottom_bar_auto_hidden_ = false;
  ToolPanelBar tool_panel_bar_{this};
  RightPanelBar right_panel_bar_{this};
  BottomPanelBar bottom_panel_bar_{this};
  RightSplitter right_splitter_{*this};
  BottomSplitter bottom_splitter_{*this};
  CornerGrip corner_grip_{*this};
  RightGrip right_grip_{*this};
  BottomGrip bottom_grip_{*this};
  AfterFXPanel after_effects_panel_{this};
  TimeControlsPanel time_controls_panel_{this, document_};
  GridsetPanel property_editor_panel_{this};
  TracklinePanel trackline_panel_;
  ToolsPanel tools_panel_{this};
  bool busy_cursor_ = false;
  ui::StatusBar status_bar_;
  gdi::font small_font_;  // of the status bar and of every control without its own
  TWView view_;
  // Made once the view is, and gone before it.
  DisplayModePanel display_mode_panel_{this, view_};
};
