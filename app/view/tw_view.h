#pragma once
// The one view of the composition document: shows the composed frame of the document's shown
// frame, scaled, centred or scrolled, on the background colour; plays the work area and follows
// a segment being tracked. Frames are composed on the Merger thread, never here.
#include <memory>
#include <string>
#include <type_traits>

#include "app/view/displayed_frame.h"
#include "app/view/display_style.h"
#include "app/view/merger.h"
#include "app/view/zoom_view.h"
#include "image/frame_writer.h"

class CompositionDocument;
class MaskEditSession;
class Profile;
class TWSegment;

class TWView final : public ZoomView {
 public:
  using Affine = types::basic_affine<double>;
  enum EditMode { Preview = 0, MaskEditing = 1 };
  enum PlayMode { Stopped = 0, Forward = 1, Backward = 2, Follow = 3 };
  // What RequestFrame found.
  enum Requested { Nothing = 0, OnScreen = 1, Composing = 2, Queued = 3 };
  static constexpr unsigned play_timer = 1;

  TWView(CompositionDocument& document, const Profile& profile, ImageCache& cache);
  ~TWView() override;

  int UpdateFrame(bool force);
  int RefreshFrame() { return UpdateFrame(true); }
  int RequestFrame(int frame);
  // The request that shows the frame with the current settings.
  [[nodiscard]] MergeDetails BuildRequest(int frame);
  const img::bitmask* GetMaskForFrame(int frame, Affine& transform, bool compensate);
  void ForgetMask(const img::bitmask* mask);
  // Drops the pending request and waits until the Merger is idle.
  void StopComposing();
  // Hands the shown frame to the writer once composed; raises when it could not be.
  void WriteShownFrame(ImageWriter& writer);
  void SetEditMode(int mode);
  void SetPlayMode(int mode);
  void SetPlayTimerDelay(unsigned ms);
  // The document has frames: the zoom and display controls act only then.
  [[nodiscard]] bool HasComposition() const;
  [[nodiscard]] int NextPlayFrame() const;
  [[nodiscard]] int PreviousPlayFrame() const;

  [[nodiscard]] CompositionDocument& document() const { return document_; }
  [[nodiscard]] MaskEditSession& session() { return *session_; }
  [[nodiscard]] Merger& merger() { return merger_; }
  [[nodiscard]] DisplayedFrame& displayed() { return displayed_; }
  [[nodiscard]] bool timer_running() const { return timer_ != 0; }
  // An EditMode and a PlayMode; changed through SetEditMode and SetPlayMode alone.
  [[nodiscard]] int GetEditMode() const { return editMode_; }
  [[nodiscard]] int GetPlayMode() const { return playMode_; }

  [[nodiscard]] const DisplayStyle& Style() const { return style_; }
  // Shows the frame in the new style; a new background colour repaints the margin too.
  void SetStyle(const DisplayStyle& style);
  template <class Value>
  void SetStyleField(Value DisplayStyle::*field, std::type_identity_t<Value> value) {
    DisplayStyle style = style_;
    style.*field = value;
    SetStyle(style);
  }
  // Tracking that starts switches to follow mode.
  [[nodiscard]] bool AutoFollow() const { return autoFollow_; }
  void SetAutoFollow(bool on) { autoFollow_ = on; }
  // Playback wraps at the work area's ends instead of turning.
  [[nodiscard]] bool Loop() const { return loop_; }
  void SetLoop(bool on) { loop_ = on; }
  [[nodiscard]] unsigned PlayTimerDelay() const { return playTimerDelay_; }
  // The segment whose computed frames the view last heard of, until its tracking ends.
  [[nodiscard]] TWSegment* Followed() const { return followed_; }
  void SetFollowed(TWSegment* segment) { followed_ = segment; }

 protected:
  int OnCreate() override;
  void OnDestroy() override;
  void OnTimer(unsigned id) override;
  void OnKeyDown(unsigned vk, unsigned repeat, unsigned flags) override;
  void OnKeyUp(unsigned vk, unsigned repeat, unsigned flags) override;
  bool UsesOffscreen() override { return GetTool() != nullptr; }
  gdi::colorref GetBackgroundColor() override;
  void DrawContent(gdi::device_context& dc, const gdi::rect& rect) override { DrawFrame(dc, rect); }
  void UpdateScrollBars() override;

 private:
  void OnBackgroundChanged();
  void DrawFrame(gdi::device_context& dc, const gdi::rect& rect);
  // The editing display: the part of the frame on screen tinted with the session's mask copy.
  void DrawTinted(gdi::device_context& dc, const gdi::rect& client, const gdi::rect& image);
  void ScheduleNextFrame(bool request_ahead);
  void StopTimer();
  bool TintSettingsChanged();
  // The temporary tool that the modifier keys held now ask for.
  void ChooseTemporaryTool();
  void AddCommands();
  [[nodiscard]] TWSegment* MaskSegment(int frame) const;
  [[nodiscard]] bool InMotionRange(int frame) const;

  CompositionDocument& document_;
  const Profile& profile_;
  DisplayedFrame displayed_;
  std::unique_ptr<MaskEditSession> session_;
  Merger merger_;
  int editMode_ = Preview;
  int playMode_ = Stopped;
  DisplayStyle style_;
  bool autoFollow_ = false;
  bool loop_ = true;
  unsigned playTimerDelay_ = 100;
  TWSegment* followed_ = nullptr;
  unsigned timer_ = 0;
  bool updating_bars_ = false;
  struct Tint {
    bool InverseMask = false;
    img::bgra MaskColor;
    float MaskOpacity = 0;
  } lastTint_;
};
