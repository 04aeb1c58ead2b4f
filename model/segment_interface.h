#pragma once
// One segment as the trackline, the application's commands and the property editor see it.
// Getters answer from the segment; setters execute the undoable segment actions.
#include <string>

#include "model/interface_object.h"
#include "model/types/tw_segment.h"

class TWSegment;

class TWSegmentInterface : public TW::Segment,
                           public InterfaceObject<TWSegmentInterface, TWSegment, TW::Segment::EventListener> {
 public:
  explicit TWSegmentInterface(TWSegment& owner) : InterfaceObject(owner) {}

  bool IsActive() override;
  // The same answer as IsActive: the trackline hatches the active segment.
  bool IsSelected() override;
  int KeyFrame() override;
  Span TimeSpan() override;
  bool SetTimeSpan(Span span) override;
  Span DataSpan() override;
  bool IsQueued() override;
  bool StartProcessing() override;
  void CancelProcessing() override;
  bool IsMaskEdited() override;
  void BeginMaskEditing() override;
  void EndMaskEditing() override;
  const SegmentParams& Parameters() override;
  bool SetParameters(const SegmentParams& params) override;
  const img::bitmask& Mask() override;
  bool SetMask(const img::bitmask& mask) override;
  void SetEventListener(TW::Segment::EventListener* listener) override {
    InterfaceObject::SetEventListener(listener);
  }
  bool TrimData() override;

  // The time span in the frame numbers the user reads: the start frame added to both ends.
  Span ShownTimeSpan();
  bool SetShownTimeSpan(int first, int last);

  std::string Name() override { return "Segment"; }
  static void RegisterProperties(PropertyTable& table);
};
