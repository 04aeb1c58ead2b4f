#pragma once
// The bottom bar's panel: the trackline control of the TWTrackline library below the caption.
// The control is made and freed by the library; the panel only places it and binds it to the
// document's composition while the frame's window exists. The document makes its shell, and so
// this panel, before its own members, so the composition is whole only from the window's
// creation on, and it goes before the frame at shut-down: the control, whose destructor does
// not unregister its listeners, is detached when the window goes.
#include "app/panel.h"

namespace TW {
class Composition;
class Trackline;
}  // namespace TW

class TracklinePanel final : public Panel {
 public:
  TracklinePanel(MainFrame* owner, TW::Composition& composition);
  ~TracklinePanel() override;
  TracklinePanel(const TracklinePanel&) = delete;
  TracklinePanel& operator=(const TracklinePanel&) = delete;

  [[nodiscard]] gdi::size GetDefaultSize() const override { return {100, 100}; }
  // Null when the library could not make the control.
  [[nodiscard]] TW::Trackline* trackline() const { return trackline_; }

  void OnSize(int width, int height) override;
  bool HandleEvent(MyFC::Event& event) override;

 private:
  TW::Composition& composition_;
  TW::Trackline* trackline_;
};
