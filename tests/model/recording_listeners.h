#pragma once
// Listeners of the three interface objects that write each notification they get, by slot name,
// into one shared record, so a test can check their order across interfaces.
#include <string>
#include <vector>

#include "model/types/tw_composition.h"
#include "model/types/tw_overlay.h"
#include "model/types/tw_segment.h"

namespace test {

class recording_composition_listener final : public TW::Composition::EventListener {
 public:
  explicit recording_composition_listener(std::vector<std::string>& record) : record_(&record) {}
  void Reset() override { record_->push_back("Reset"); }
  void Closed() override { record_->push_back("Closed"); }
  void StartFrameChanged() override { record_->push_back("StartFrameChanged"); }
  void WorkAreaChanged() override { record_->push_back("WorkAreaChanged"); }
  void CurrentFrameChanged() override { record_->push_back("CurrentFrameChanged"); }
  void ShownFrameChanged() override { record_->push_back("ShownFrameChanged"); }
  void SegmentsChanged() override { record_->push_back("SegmentsChanged"); }
  void ActiveSegmentChanged() override { record_->push_back("ActiveSegmentChanged"); }
  void Reserved8() override { record_->push_back("Reserved8"); }

 private:
  std::vector<std::string>* record_;
};

class recording_overlay_listener final : public TW::Overlay::EventListener {
 public:
  explicit recording_overlay_listener(std::vector<std::string>& record) : record_(&record) {}
  void Loaded() override { record_->push_back("Loaded"); }
  void Cleared() override { record_->push_back("Cleared"); }
  void SourceOffsetChanged() override { record_->push_back("SourceOffsetChanged"); }
  void TrimmingChanged() override { record_->push_back("TrimmingChanged"); }
  void ActiveRangeChanged() override { record_->push_back("ActiveRangeChanged"); }
  void MatchFrameChanged() override { record_->push_back("MatchFrameChanged"); }
  void SelectionChanged() override { record_->push_back("SelectionChanged"); }
  void Reserved7() override { record_->push_back("Reserved7"); }

 private:
  std::vector<std::string>* record_;
};

class recording_segment_listener final : public TW::Segment::EventListener {
 public:
  explicit recording_segment_listener(std::vector<std::string>& record) : record_(&record) {}
  void TimeSpanChanged() override { record_->push_back("TimeSpanChanged"); }
  void DataSpanChanged() override { record_->push_back("DataSpanChanged"); }
  void StateChanged() override { record_->push_back("StateChanged"); }
  void Reserved3() override { record_->push_back("Reserved3"); }
  void Reserved4() override { record_->push_back("Reserved4"); }

 private:
  std::vector<std::string>* record_;
};

}  // namespace test
