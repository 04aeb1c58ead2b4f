#include "model/internal/segment_list_actions.h"

#include "compositor/mask_warp.h"
#include "model/composition_document.h"

namespace {

// Takes the segment out of every session before it leaves the list: the processing thread must
// never work on a segment outside the list.
void Release(TWSegment& segment) {
  if (segment.State() != SegmentState::Idle) segment.CancelProcessing();
  if (segment.IsMaskEdited()) segment.EndMaskEditing();
}

// The outline that the user sees at the shown frame, carried onto a new segment's key frame.
img::bitmask ShownMask(CompositionDocument& document) {
  img::bitmask mask(static_cast<std::uint32_t>(document.FrameSize().width),
                    static_cast<std::uint32_t>(document.FrameSize().height), 4);
  types::basic_affine<double> transformation = types::identity<double>();
  const img::bitmask* shown = document.Shell().GetMaskForFrame(document.ShownFrame(), transformation);
  if (shown == nullptr) {
    mask.fill(false);
  } else if (document.Shell().DisplayInterpolation() == 1) {
    warp_mask_bilinear(transformation, *shown, mask);
  } else {
    warp_mask_nearest(transformation, *shown, mask);
  }
  return mask;
}

}  // namespace

ActiveSegmentKeeper::ActiveSegmentKeeper(CompositionDocument& document)
    : document_(document),
      index_(document.ActiveSegment()),
      segment_(document.ActiveSegment() >= 0 ? &document.SegmentAt(document.ActiveSegment()) : nullptr) {}

ActiveSegmentKeeper::~ActiveSegmentKeeper() {
  document_.UpdateSegmentMap();
  document_.CompositionInterface().Notify(&TW::Composition::EventListener::SegmentsChanged);
  for (int i = 0; i < document_.SegmentCount(); ++i) {
    if (&document_.SegmentAt(i) == segment_) {
      document_.AnnounceActiveSegment(i);
      return;
    }
  }
  document_.AnnounceActiveSegment(index_);
}

CreateSegmentAction::CreateSegmentAction(CompositionDocument& document, int key, bool copy) : document_(document) {
  // The tracker reads the key frame's file: a key outside the composition is refused.
  if (key < 0 || key >= document.FrameCount()) return;
  segment_ = std::make_unique<TWSegment>(&document, key);
  if (copy && document.ActiveSegment() >= 0) {
    const TWSegment& active = document.SegmentAt(document.ActiveSegment());
    const int shift = key - active.KeyFrame();
    segment_->SetParameters(active.Parameters());
    segment_->SetTimeSpan(active.TimeSpan().first + shift, active.TimeSpan().last + shift);
  } else {
    segment_->SetParameters(document.DefaultParameters());
  }
  segment_->SetMask(ShownMask(document));
}

CreateSegmentAction::~CreateSegmentAction() = default;

bool CreateSegmentAction::Do() {
  if (segment_ == nullptr) return false;
  {
    ActiveSegmentKeeper keeper(document_);
    document_.InsertSegment(0, std::move(segment_));
  }
  document_.SetActiveSegment(0);
  return true;
}

void CreateSegmentAction::Undo() {
  if (document_.FrameCount() == 0) return;
  TWSegment& created = document_.SegmentAt(0);
  if (created.IsActive()) document_.SetActiveSegment(-1);
  Release(created);
  ActiveSegmentKeeper keeper(document_);
  segment_ = document_.RemoveSegment(0);
}

DeleteSegmentAction::DeleteSegmentAction(CompositionDocument& document) : document_(document) {
  if (document.FrameCount() > 0) index_ = document.ActiveSegment();
}

DeleteSegmentAction::~DeleteSegmentAction() = default;

bool DeleteSegmentAction::Do() {
  if (document_.FrameCount() == 0 || index_ < 0 || index_ > document_.SegmentCount() - 1) return false;
  TWSegment& doomed = document_.SegmentAt(index_);
  wasActive_ = doomed.IsActive();
  Release(doomed);
  ActiveSegmentKeeper keeper(document_);
  segment_ = document_.RemoveSegment(index_);
  return true;
}

void DeleteSegmentAction::Undo() {
  if (document_.FrameCount() == 0 || index_ < 0) return;
  {
    ActiveSegmentKeeper keeper(document_);
    document_.InsertSegment(index_, std::move(segment_));
  }
  if (wasActive_) document_.SetActiveSegment(index_);
}

MoveSegmentAction::MoveSegmentAction(CompositionDocument& document, int target) : document_(document), to_(target) {
  if (document.FrameCount() == 0) return;
  from_ = document.ActiveSegment();
  if (from_ != -1 && from_ < target) to_ = target - 1;
}

bool MoveSegmentAction::Move(int from, int to) {
  if (document_.FrameCount() == 0 || from_ < 0) return false;
  if (to < 0 || to > document_.SegmentCount() - 1 || to == from) return false;
  ActiveSegmentKeeper keeper(document_);
  std::unique_ptr<TWSegment> moved = document_.RemoveSegment(from);
  document_.InsertSegment(to, std::move(moved));
  return true;
}

bool MoveSegmentAction::Do() { return Move(from_, to_); }
void MoveSegmentAction::Undo() { Move(to_, from_); }

SelectionAction::SelectionAction(CompositionDocument& document, bool selected)
    : document_(document), selected_(selected) {}

void SelectionAction::HoldIf(int index, bool active) {
  if (index < 0 || index >= document_.SegmentCount()) return;
  if (document_.SegmentAt(index).IsActive() == active) indices_.push_back(index);
}

bool SelectionAction::Do() {
  if (document_.FrameCount() == 0 || indices_.empty()) return false;
  before_.clear();
  for (const int i : indices_) {
    before_.push_back(document_.SegmentAt(i).IsSelected());
    document_.SegmentAt(i).SetSelected(selected_);
  }
  return true;
}

void SelectionAction::Undo() {
  if (document_.FrameCount() == 0) return;
  for (std::size_t k = 0; k < indices_.size(); ++k) document_.SegmentAt(indices_[k]).SetSelected(before_[k]);
}

SelectAction::SelectAction(CompositionDocument& document, int index) : SelectionAction(document, true) {
  HoldIf(index, false);
}

SelectAction::SelectAction(CompositionDocument& document, const std::vector<int>& indices)
    : SelectionAction(document, true) {
  for (const int i : indices) HoldIf(i, false);
}

SelectAction::SelectAction(CompositionDocument& document) : SelectionAction(document, true) {
  for (int i = 0; i < document.SegmentCount(); ++i) HoldIf(i, false);
}

DeselectAction::DeselectAction(CompositionDocument& document, int index) : SelectionAction(document, false) {
  HoldIf(index, true);
}

DeselectAction::DeselectAction(CompositionDocument& document) : SelectionAction(document, false) {
  for (int i = 0; i < document.SegmentCount(); ++i) HoldIf(i, true);
}
