#pragma once
// One tracked region of the composition: the mask painted on its key frame, the frames it is to
// cover, its tracking parameters, its processing state and the motion computed so far. The
// processing thread appends to the motion record under the segment's lock and reads the rest
// without it; everything else happens on the user-interface thread.
#include <cstdint>
#include <memory>
#include <string>

#include "core/timing_tree.h"
#include "image/bitmask.h"
#include "model/segment_interface.h"
#include "model/segment_params.h"
#include "model/segment_state.h"
#include "model/tw_segment_data.h"
#include "model/types/affine.h"
#include "model/types/frame_size.h"
#include "model/types/span.h"
#include "platform/win32/critical_section.h"

class CompositionDocument;

class TWSegment {
 public:
  using Affine = types::basic_affine<double>;

  // A new segment keyed at that frame, covering up to 5 frames on either side.
  TWSegment(CompositionDocument* document, int key_frame);
  // An unattached segment for a reader to fill (SetLoaded and the mutable parts), then attach.
  TWSegment();
  TWSegment(const TWSegment&) = delete;
  TWSegment& operator=(const TWSegment&) = delete;
  // Drops the view's frames composed with the mask when attached.
  ~TWSegment();

  // Stores the document, then throws std::runtime_error when the mask's size is not the frame
  // size or the key frame lies outside the composition; limits the time span to it.
  void AttachToDocument(CompositionDocument* document);
  // Throws the attachment's std::runtime_error when a mask of that size does not fit the frame.
  static void CheckMaskSize(std::int64_t mask_width, std::int64_t mask_height, FrameSize frame);
  // Fields a reader sets before attaching; the data span is kept as given.
  void SetLoaded(int key_frame, Span time_span, Span data_span);
  img::bitmask& LoadedMask() { return mask_; }
  SegmentParams& LoadedParameters() { return params_; }

  // An identity that no other segment of the process ever has, so that work posted for a
  // segment that is gone can tell.
  std::uint64_t Id() const { return id_; }
  CompositionDocument* Document() const { return document_; }
  TWSegmentInterface& Interface() { return interface_; }

  int KeyFrame() const { return key_frame_; }
  Span TimeSpan() const { return time_span_; }
  Span DataSpan() const { return data_span_; }
  bool IsSelected() const { return selected_; }
  SegmentState State() const { return state_; }
  bool IsQueued() const { return state_ != SegmentState::Idle; }
  const SegmentParams& Parameters() const { return params_; }
  const img::bitmask& Mask() const { return mask_; }
  // The record the segment holds now. The processing thread appends to it under Lock().
  const std::shared_ptr<TWSegmentData>& Data() const { return data_; }
  TimingTree& Timing() { return timing_; }
  win32::critical_section& Lock() const { return lock_; }

  bool IsActive() const;
  bool IsMaskEdited() const;
  // The motion at any frame; beyond the record the last step away from the key frame is
  // repeated. Never gives a non-finite transformation.
  Affine TransformAt(int frame) const;
  // The composition's file of that frame, unchecked.
  const std::string& FrameFileName(int frame) const;

  void SetTimeSpan(int first, int last);
  void SetDataSpan(int first, int last);
  void SetParameters(const SegmentParams& params);
  void SetMask(const img::bitmask& mask);
  void SetData(std::shared_ptr<TWSegmentData> data);
  // Drops the motion outside the time span, into a new record.
  void TrimData();
  void SetSelected(bool selected);
  void SetQueued(SegmentState state);
  void BeginMaskEditing();
  void EndMaskEditing();

  // Queues the segment; false when it has nothing to compute, is queued already or its mask is
  // empty (which is said in a box).
  bool StartProcessing();
  // Returns once the segment is Idle, serving posted work behind the waiting dialog meanwhile.
  void CancelProcessing();
  // Asks the run to stop without waiting.
  void RequestCancel();
  // Processing thread: appends the next frame's transformation in that direction under the
  // lock, widens the running span and posts it to the main window.
  void AddFrameTransform(bool forward, Span& span, const Affine& t);

 private:
  void DataChanged();

  mutable win32::critical_section lock_;
  TWSegmentInterface interface_{*this};
  CompositionDocument* document_ = nullptr;
  img::bitmask mask_;
  TimingTree timing_;
  int key_frame_ = 0;
  Span time_span_;
  Span data_span_;
  bool selected_ = false;
  SegmentState state_ = SegmentState::Idle;
  std::shared_ptr<TWSegmentData> data_ = std::make_shared<TWSegmentData>();
  SegmentParams params_;
  std::uint64_t id_;
};
