#include "tests/trackline/fake_composition.h"

#include <algorithm>

namespace test {

void fake_overlay::Load(int frame_count, int source_offset, Span trim) {
  empty = false;
  frames = frame_count;
  offset = source_offset;
  trimming = trim;
  if (listener != nullptr) listener->Loaded();
}

bool fake_overlay::SetSourceOffset(int v) {
  log_->push_back("SetSourceOffset " + std::to_string(v));
  if (still) return false;
  v = std::clamp(v, -trimming.last + 1, *length_ - trimming.first - 1);
  if (v == offset) return false;
  offset = v;
  if (listener != nullptr) listener->SourceOffsetChanged();
  return true;
}

bool fake_overlay::SetTrimming(Span t) {
  log_->push_back("SetTrimming " + std::to_string(t.first) + " " + std::to_string(t.last));
  t = {std::clamp(t.first, 0, frames), std::clamp(t.last, 0, frames)};
  if (t == trimming) return false;
  trimming = t;
  if (listener != nullptr) listener->TrimmingChanged();
  return true;
}

bool fake_overlay::SetMatchFrame(int frame) {
  log_->push_back("SetMatchFrame " + std::to_string(frame));
  frame = std::clamp(frame, 0, std::max(*length_ - 1, 0));
  if (frame == match) return false;
  match = frame;
  if (listener != nullptr) listener->MatchFrameChanged();
  return true;
}

bool fake_segment::SetTimeSpan(Span s) {
  log_->push_back("SetTimeSpan " + std::to_string(s.first) + " " + std::to_string(s.last));
  if (s == span) return false;
  span = s;
  if (listener != nullptr) listener->TimeSpanChanged();
  return true;
}

bool fake_segment::StartProcessing() {
  log_->push_back("StartProcessing");
  return true;
}

void fake_segment::CancelProcessing() { log_->push_back("CancelProcessing"); }

void fake_segment::BeginMaskEditing() {
  log_->push_back("BeginMaskEditing");
  mask_edited = true;
}

void fake_segment::EndMaskEditing() {
  log_->push_back("EndMaskEditing");
  mask_edited = false;
}

void fake_composition::SetSegmentCount(int count) {
  segments.resize(std::min<std::size_t>(segments.size(), count));
  while (static_cast<int>(segments.size()) < count) {
    segments.push_back(std::make_unique<fake_segment>(log));
    segments.back()->span = {0, length};
  }
}

void fake_composition::SetActiveSegment(int index) {
  log.push_back("SetActiveSegment " + std::to_string(index));
  active_segment = index;
  for (std::size_t i = 0; i < segments.size(); ++i) segments[i]->active = static_cast<int>(i) == index;
}

// Moves the active segment before the one at `index`, as the model does.
bool fake_composition::MoveSegment(int index) {
  log.push_back("MoveSegment " + std::to_string(index));
  const int from = active_segment;
  if (from < 0 || index == from || index == from + 1) return false;
  auto moved = std::move(segments[from]);
  segments.erase(segments.begin() + from);
  const int to = index > from ? index - 1 : index;
  segments.insert(segments.begin() + to, std::move(moved));
  active_segment = to;
  if (listener != nullptr) listener->SegmentsChanged();
  return true;
}

void fake_composition::SelectOverlay(bool selected) {
  log.push_back(selected ? "SelectOverlay true" : "SelectOverlay false");
  overlay_selected = selected;
  overlay.selected = selected;
  if (overlay.listener != nullptr) overlay.listener->SelectionChanged();
}

void fake_composition::Fill(int frames, int segment_count) {
  length = frames;
  segments.clear();
  SetSegmentCount(segment_count);
  work_area = {0, frames};
  current = 0;
  shown = frames > 0 ? 0 : -1;
}

void fake_composition::Load(int frames, int segment_count) {
  Fill(frames, segment_count);
  if (listener != nullptr) listener->Reset();
}

void fake_composition::Close() {
  Fill(0, 0);
  if (listener != nullptr) listener->Closed();
}

int fake_composition::Clamp(int frame) const { return std::max(std::min(frame, length - 1), 0); }

bool fake_composition::SetStartFrame(int frame) {
  log.push_back("SetStartFrame " + std::to_string(frame));
  start_frame = frame;
  if (listener != nullptr) listener->StartFrameChanged();
  return true;
}

bool fake_composition::SetWorkArea(Span area) {
  log.push_back("SetWorkArea " + std::to_string(area.first) + " " + std::to_string(area.last));
  if (area == work_area) return false;
  work_area = area;
  if (listener != nullptr) listener->WorkAreaChanged();
  return true;
}

void fake_composition::SetCurrentFrame(int frame) {
  log.push_back("SetCurrentFrame " + std::to_string(frame));
  frame = Clamp(frame);
  if (frame == current) return;
  current = frame;
  shown = frame;
  if (listener != nullptr) listener->CurrentFrameChanged();
}

void fake_composition::SetShownFrame(int frame) {
  log.push_back("SetShownFrame " + std::to_string(frame));
  frame = Clamp(frame);
  if (frame == shown) return;
  shown = frame;
  if (listener != nullptr) listener->ShownFrameChanged();
}

void fake_composition::SetEventListener(EventListener* l) {
  log.push_back(l != nullptr ? "SetEventListener" : "SetEventListener null");
  listener = l;
}

}  // namespace test
