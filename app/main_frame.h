#pragma once
// The application's one top-level window: menu, accelerators and icon 128, the status bar, and
// the place of the image view. The panel bars, splitters and grips come with the widget
// framework; until then the view's place takes the whole area above the status bar.
#include "app/view/tw_view.h"
#include "platform/ui/frame_window.h"
#include "platform/ui/status_bar.h"

class CompositionDocument;
class Profile;

class MainFrame final : public ui::FrameWindow {
 public:
  MainFrame(CompositionDocument& document, const Profile& profile);
  ~MainFrame() override;

  // Loads the window from resource 128; false when it cannot be created.
  bool Create();
  // The project's name and modified mark, then "Tarnwick"; "Tarnwick" alone without frames.
  void UpdateTitle();
  void RecalcLayout(bool notify = true) override;

  [[nodiscard]] TWView& view() { return view_; }
  [[nodiscard]] ui::StatusBar& status_bar() { return status_bar_; }

  static constexpr int status_bar_height = 16;

 protected:
  int OnCreate() override;
  void OnDestroy() override;
  // The close-project command runs first; the window closes only when no frames are left.
  void OnClose() override;
  void OnSetFocus(ui::window_id old) override;

 private:
  CompositionDocument& document_;
  const Profile& profile_;
  gdi::font small_font_;
  TWView view_;
  ui::StatusBar status_bar_;
};
