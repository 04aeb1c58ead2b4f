#pragma once
// What the trackline keeps of time and place: the scale, the scroll positions and the extents
// derived from them, bound to the composition it shows. It never holds model data; every edit
// goes back through the composition's interface. What a change means for the screen (a strip to
// repaint, a scroll bar's record, the slider following the scale) goes to the operations a
// control supplies below, so the arithmetic can be driven without windows.
#include "model/types/span.h"
#include "model/types/tw_composition.h"
#include "platform/ui/scroll_bar.h"
#include "trackline/internal/frame_mapping.h"

namespace trackline {

// The strips that repaint on their own.
enum Strip : unsigned {
  kNavigator = 1u << 0,
  kThumbLine = 1u << 1,
  kTimeRuler = 1u << 2,
  kTimeGraph = 1u << 3,
  kOverlayRow = 1u << 4,
  kWholeControl = 1u << 5,
};

inline constexpr double kMaxScale = 50.0;
// Steps of the scroll bars' arrows, in pixels.
inline constexpr int kHorzLineStep = 50;
inline constexpr int kVertLineStep = 14;

class TracklineState : public TW::Composition::EventListener {
 public:
  TracklineState() = default;
  TracklineState(const TracklineState&) = delete;
  TracklineState& operator=(const TracklineState&) = delete;

  void SetComposition(TW::Composition* composition);
  // The control's new size.
  void Resize(int width, int height);

  [[nodiscard]] bool IsEmpty() const;
  [[nodiscard]] TW::Composition* Composition() const { return composition_; }
  [[nodiscard]] Span FrameRange() const;
  [[nodiscard]] int CurrentFrame() const;
  void SetCurrentFrame(int frame);
  [[nodiscard]] int ShownFrame() const;
  void SetShownFrame(int frame);
  [[nodiscard]] int TimePosition() const { return time_position_; }
  void SetTimePosition(int frame);
  [[nodiscard]] Span WorkArea() const;
  void SetWorkAreaPosition(int first, int last);
  void CommitWorkArea();

  [[nodiscard]] double GetFitScale() const;
  [[nodiscard]] static double MaxScale() { return kMaxScale; }
  [[nodiscard]] bool IsAtMinScale() const { return scale_ <= GetFitScale(); }
  [[nodiscard]] bool IsAtMaxScale() const { return scale_ >= kMaxScale; }
  void SetScale(double s);
  void ZoomIn() { SetScale(scale_ * 2.0); }
  void ZoomOut() { SetScale(scale_ * 0.5); }
  void ZoomToFit() { SetScale(GetFitScale()); }
  void SetScrollPosition(double first);
  void ScrollToPixel(int pixels);
  void SetVertScrollPosition(int y);
  void SetHorzAutoScroll(int step);
  void SetVertAutoScroll(int step);
  void AutoScroll(bool resend);

  // A scroll bar's notification (codes above SB_ENDSCROLL are ignored).
  void OnHorzScroll(unsigned code, int position);
  void OnVertScroll(unsigned code, int position);

  // The mapping of the strips that show time at the current scale.
  [[nodiscard]] StripMapping TimeMapping() const;
  [[nodiscard]] NavigatorMapping OverviewMapping() const;
  [[nodiscard]] int StripWidth() const { return width_ - 12; }

  [[nodiscard]] double scale() const { return scale_; }
  [[nodiscard]] double first_visible_frame() const { return first_visible_; }
  [[nodiscard]] double visible_frame_count() const { return visible_count_; }
  [[nodiscard]] double frame_count() const { return frame_count_; }
  [[nodiscard]] int visible_width() const { return visible_width_; }
  [[nodiscard]] int content_width() const { return content_width_; }
  [[nodiscard]] int horz_offset() const { return horz_offset_; }
  [[nodiscard]] int vert_offset() const { return vert_offset_; }
  [[nodiscard]] int graph_content_height() const { return graph_height_; }
  [[nodiscard]] int visible_graph_height() const { return visible_graph_height_; }
  [[nodiscard]] int horz_auto_scroll() const { return horz_step_; }
  [[nodiscard]] int vert_auto_scroll() const { return vert_step_; }

  // TW::Composition::EventListener
  void Reset() override;
  void Closed() override;
  void StartFrameChanged() override;
  void WorkAreaChanged() override;
  void CurrentFrameChanged() override;
  void ShownFrameChanged() override;
  void SegmentsChanged() override;
  void ActiveSegmentChanged() override;
  void Reserved8() override {}

 protected:
  ~TracklineState() = default;

  // What the control supplies.
  virtual void Repaint(unsigned strips) = 0;                 // Strip bits
  virtual void UpdateRulerStep() = 0;                        // the ruler re-measures and repaints
  virtual void FollowScale() = 0;                            // the zoom slider shows the scale
  virtual void ShowHorzScrollInfo(const ui::SCROLLINFO& info) = 0;
  virtual void ShowVertScrollInfo(const ui::SCROLLINFO& info) = 0;
  virtual void RefreshGraph() = 0;                           // the graph rebinds its rows
  virtual void ReleaseRows() {}                              // the rows stop listening to their segments
  virtual void EnableAutoScrollTimer(bool enable) = 0;
  virtual void ResendMouseMove() = 0;                        // the drag goes on at the cursor
  virtual TW::Overlay::EventListener* OverlayListener() = 0;

 private:
  void Detach();
  void SyncSlider();
  void UpdateContentWidth();
  void UpdateVisibleWidth();
  void UpdateGraphHeight();
  void UpdateVisibleHeight();
  void UpdateHorzScrollBar();
  void UpdateVertScrollBar();

  TW::Composition* composition_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  int horz_offset_ = -1;
  int content_width_ = 0;
  int visible_width_ = 0;
  double scale_ = 1.0;
  double first_visible_ = 0.0;
  double frame_count_ = 0.0;
  double visible_count_ = 0.0;
  int horz_step_ = 0;
  int vert_offset_ = -1;
  int graph_height_ = 0;
  int visible_graph_height_ = 0;
  int vert_step_ = 0;
  int time_position_ = -1;
  Span work_area_{0, 0};
  // Set while the slider is being moved to show the scale: the value it then reports is the
  // scale's own up to rounding, and taking it back could start an endless two-value cycle.
  bool following_scale_ = false;
};

}  // namespace trackline
