#pragma once
// The trackline's state with its screen effects written down instead of drawn: which strips
// asked to repaint, the scroll bars' last records, how often the slider followed the scale.
#include <functional>

#include "trackline/internal/trackline_state.h"

namespace test {

class recording_state final : public trackline::TracklineState {
 public:
  ~recording_state() = default;

  int repaints = 0;
  unsigned repainted = 0;  // Strip bits since the last Forget
  int ruler_steps = 0;
  int follows = 0;
  int refreshes = 0;
  int resends = 0;
  bool timer_enabled = false;
  ui::SCROLLINFO horz;
  ui::SCROLLINFO vert;
  TW::Overlay::EventListener* overlay_listener = nullptr;
  // Runs when the slider is asked to follow the scale, as the real slider would answer.
  std::function<void()> on_follow;

  void Forget() {
    repaints = 0;
    repainted = 0;
  }

 protected:
  void Repaint(unsigned strips) override {
    ++repaints;
    repainted |= strips;
  }
  void UpdateRulerStep() override { ++ruler_steps; }
  void FollowScale() override {
    ++follows;
    if (on_follow) on_follow();
  }
  void ShowHorzScrollInfo(const ui::SCROLLINFO& info) override { horz = info; }
  void ShowVertScrollInfo(const ui::SCROLLINFO& info) override { vert = info; }
  void RefreshGraph() override { ++refreshes; }
  void EnableAutoScrollTimer(bool enable) override { timer_enabled = enable; }
  void ResendMouseMove() override { ++resends; }
  TW::Overlay::EventListener* OverlayListener() override { return overlay_listener; }
};

}  // namespace test
