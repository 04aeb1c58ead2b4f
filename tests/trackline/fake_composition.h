#pragma once
// A composition for the trackline's tests, without the model: it keeps the few values the
// control reads, changes them as the model would (clamped, with the listener told afterwards)
// and writes every change the control asks for into a log, so a test sees exactly which calls
// reached the model.
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/types/tw_composition.h"

namespace test {

// An overlay that clamps as the model does: some frames stay inside the composition, a still
// overlay does not move, the trimming stays within its frames.
class fake_overlay final : public TW::Overlay {
 public:
  explicit fake_overlay(std::vector<std::string>& log, const int& length) : log_(&log), length_(&length) {}

  bool empty = true;
  bool still = false;
  bool selected = false;
  int offset = 0;
  int frames = 0;
  Span trimming{0, 0};
  Span active{0, 0};
  int match = 0;
  TW::Overlay::EventListener* listener = nullptr;

  // Frames loaded; the listener hears Loaded.
  void Load(int frame_count, int source_offset, Span trim);

  bool Import(const std::vector<std::string>&) override { return false; }
  bool Clear() override { return false; }
  bool IsEmpty() override { return empty; }
  bool IsStill() override { return still; }
  bool IsSelected() override { return selected; }
  int SourceOffset() override { return offset; }
  bool SetSourceOffset(int v) override;
  int FrameCount() override { return frames; }
  Span Trimming() override { return trimming; }
  bool SetTrimming(Span t) override;
  Span ActiveRange() override { return active; }
  int MatchFrame() override { return match; }
  bool SetMatchFrame(int frame) override;
  bool Reserved13() override { return false; }
  void Reserved14() override {}
  void Reserved15() override {}
  const types::basic_affine<double>& InitialTransform() override { return transform_; }
  bool SetInitialTransform(const types::basic_affine<double>&) override { return false; }
  ::Alignment Alignment() override { return {}; }
  bool SetAlignment(::Alignment) override { return false; }
  ::AlphaInterpretation AlphaInterpretation() override { return {}; }
  bool SetAlphaInterpretation(::AlphaInterpretation) override { return false; }
  void SetEventListener(EventListener* l) override { listener = l; }

 private:
  std::vector<std::string>* log_;
  const int* length_;
  types::basic_affine<double> transform_;
};

class fake_segment final : public TW::Segment {
 public:
  explicit fake_segment(std::vector<std::string>& log) : log_(&log) {}

  int key = 0;
  Span span{0, 0};
  Span data{0, 0};
  bool active = false;
  bool queued = false;
  bool mask_edited = false;
  int data_reads = 0;
  TW::Segment::EventListener* listener = nullptr;

  bool IsActive() override { return active; }
  bool IsSelected() override { return active; }
  int KeyFrame() override { return key; }
  Span TimeSpan() override { return span; }
  bool SetTimeSpan(Span s) override;
  // Counted: a row reads it each time it paints.
  Span DataSpan() override {
    ++data_reads;
    return data;
  }
  bool IsQueued() override { return queued; }
  bool StartProcessing() override;
  void CancelProcessing() override;
  bool IsMaskEdited() override { return mask_edited; }
  void BeginMaskEditing() override;
  void EndMaskEditing() override;
  // The trackline never reads a segment's parameters or mask.
  const SegmentParams& Parameters() override { throw std::logic_error("no parameters"); }
  bool SetParameters(const SegmentParams&) override { return false; }
  const img::bitmask& Mask() override { throw std::logic_error("no mask"); }
  bool SetMask(const img::bitmask&) override { return false; }
  void SetEventListener(EventListener* l) override { listener = l; }
  bool TrimData() override { return false; }

 private:
  std::vector<std::string>* log_;
};

class fake_composition final : public TW::Composition {
 public:
  // An empty composition; Load gives it frames and tells the listener (Reset).
  fake_composition() = default;
  explicit fake_composition(int length, int segments = 0) { Fill(length, segments); }

  void Load(int length, int segments = 0);
  void Close();

  // Values as the model holds them; tests may set them before attaching.
  int length = 0;
  int start_frame = 0;
  Span work_area{0, 0};
  int current = 0;
  int shown = -1;
  std::vector<std::unique_ptr<fake_segment>> segments;
  int active_segment = -1;
  bool overlay_selected = false;
  TW::Composition::EventListener* listener = nullptr;
  // "SetShownFrame 7", "SetCurrentFrame 3", "SetWorkArea 2 9", "SetEventListener" ...
  std::vector<std::string> log;
  fake_overlay overlay{log, length};

  bool IsEmpty() override { return length == 0; }
  int StartFrame() override { return start_frame; }
  bool SetStartFrame(int frame) override;
  int Length() override { return length; }
  Span WorkArea() override { return work_area; }
  bool SetWorkArea(Span area) override;
  int CurrentFrame() override { return current; }
  void SetCurrentFrame(int frame) override;
  int ShownFrame() override { return shown; }
  void SetShownFrame(int frame) override;
  // Segments spanning the whole composition, keyed at frame 0; the listener hears nothing.
  void SetSegmentCount(int count);
  int SegmentCount() override { return static_cast<int>(segments.size()); }
  TW::Segment* Segment(int index) override { return segments.at(index).get(); }
  int ActiveSegment() override { return active_segment; }
  void SetActiveSegment(int index) override;
  TW::Overlay* Overlay() override { return &overlay; }
  bool IsOverlaySelected() override { return overlay_selected; }
  void SelectOverlay(bool selected) override;
  bool SelectSegment(int) override { return false; }
  bool SelectSegments(const std::vector<int>&) override { return false; }
  bool DeselectSegment(int) override { return false; }
  bool SelectAllSegments() override { return false; }
  bool DeselectAllSegments() override { return false; }
  bool CreateSegment(int, bool) override { return false; }
  bool DeleteSegment() override { return false; }
  bool MoveSegment(int index) override;
  void SetEventListener(EventListener* l) override;

 private:
  void Fill(int frames, int segment_count);
  [[nodiscard]] int Clamp(int frame) const;
};

}  // namespace test
