#pragma once
// The undoable changes of one segment: its time span, its parameters, its mask, and trimming
// its motion to its time span. A change of parameters or mask starts a new motion record; its
// undo brings the old one back.
#include <memory>
#include <string>

#include "image/bitmask.h"
#include "model/internal/change_value_action.h"
#include "model/segment_params.h"
#include "model/types/span.h"

class TWSegment;
struct TWSegmentData;

class SegmentTimeSpanAction final : public ChangeValueAction<Span> {
 public:
  SegmentTimeSpanAction(TWSegment& segment, Span value);

 private:
  Span Current() override;
  void Apply(Span value) override;
  TWSegment& segment_;
};

// Refused while the segment is queued or tracked: the tracker reads the record without the lock.
class SegmentTrimAction final : public Action {
 public:
  explicit SegmentTrimAction(TWSegment& segment) : segment_(segment) {}
  bool Do() override;
  void Undo() override;
  std::string Name() override { return "Trim Data"; }

 private:
  TWSegment& segment_;
  std::shared_ptr<TWSegmentData> saved_;
};

// The record is only ever replaced on an idle segment: Do is refused otherwise, and Undo first
// stops the run. Motion tracked into the new record stays in it for a later redo.
class SegmentDataAction : public Action {
 public:
  bool Do() override;
  void Undo() override;

 protected:
  explicit SegmentDataAction(TWSegment& segment) : segment_(segment) {}
  // Puts the new value into the segment; false refuses the action.
  virtual bool ApplyChange() = 0;
  // Puts the old value back.
  virtual void RestoreChange() = 0;

  TWSegment& segment_;

 private:
  std::shared_ptr<TWSegmentData> old_;
  std::shared_ptr<TWSegmentData> new_;
};

class SegmentParamsAction final : public SegmentDataAction {
 public:
  SegmentParamsAction(TWSegment& segment, const SegmentParams& params)
      : SegmentDataAction(segment), new_(params) {}
  std::string Name() override { return "Change Parameters"; }

 private:
  bool ApplyChange() override;
  void RestoreChange() override;
  SegmentParams old_;
  SegmentParams new_;
};

class SegmentMaskAction final : public SegmentDataAction {
 public:
  SegmentMaskAction(TWSegment& segment, const img::bitmask& mask);
  std::string Name() override { return "Change Mask"; }

 private:
  bool ApplyChange() override;
  void RestoreChange() override;
  img::bitmask new_;
  img::bitmask old_;
};
