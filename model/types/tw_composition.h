#pragma once
// The composition as the trackline and the application's commands see it: its time settings,
// its segment list and its overlay. The order of the operations is binding: the trackline
// library calls them through the table of virtual operations.
#include <vector>

#include "model/types/span.h"
#include "model/types/tw_overlay.h"
#include "model/types/tw_segment.h"

namespace TW {

class Composition {
 public:
  class EventListener {
   public:
    virtual void Reset() = 0;                 // slot 0: a project opened or a sequence loaded
    virtual void Closed() = 0;                // slot 1
    virtual void StartFrameChanged() = 0;     // slot 2
    virtual void WorkAreaChanged() = 0;       // slot 3
    virtual void CurrentFrameChanged() = 0;   // slot 4
    virtual void ShownFrameChanged() = 0;     // slot 5
    virtual void SegmentsChanged() = 0;       // slot 6
    virtual void ActiveSegmentChanged() = 0;  // slot 7
    virtual void Reserved8() = 0;             // slot 8, never sent

   protected:
    ~EventListener() = default;
  };

  virtual bool IsEmpty() = 0;                                        // slot 0
  virtual int StartFrame() = 0;                                      // slot 1
  virtual bool SetStartFrame(int frame) = 0;                         // slot 2
  virtual int Length() = 0;                                          // slot 3
  virtual Span WorkArea() = 0;                                       // slot 4
  virtual bool SetWorkArea(Span area) = 0;                           // slot 5
  virtual int CurrentFrame() = 0;                                    // slot 6
  virtual void SetCurrentFrame(int frame) = 0;                       // slot 7
  virtual int ShownFrame() = 0;                                      // slot 8
  virtual void SetShownFrame(int frame) = 0;                         // slot 9
  virtual int SegmentCount() = 0;                                    // slot 10
  virtual TW::Segment* Segment(int index) = 0;                       // slot 11
  virtual int ActiveSegment() = 0;                                   // slot 12
  virtual void SetActiveSegment(int index) = 0;                      // slot 13
  virtual TW::Overlay* Overlay() = 0;                                // slot 14
  virtual bool IsOverlaySelected() = 0;                              // slot 15
  virtual void SelectOverlay(bool selected) = 0;                     // slot 16
  virtual bool SelectSegment(int index) = 0;                         // slot 17
  virtual bool SelectSegments(const std::vector<int>& indices) = 0;  // slot 18
  virtual bool DeselectSegment(int index) = 0;                       // slot 19
  virtual bool SelectAllSegments() = 0;                              // slot 20
  virtual bool DeselectAllSegments() = 0;                            // slot 21
  virtual bool CreateSegment(int frame, bool copy_active) = 0;       // slot 22
  virtual bool DeleteSegment() = 0;                                  // slot 23
  virtual bool MoveSegment(int index) = 0;                           // slot 24
  virtual void SetEventListener(EventListener* listener) = 0;        // slot 25

 protected:
  ~Composition() = default;
};

}  // namespace TW
