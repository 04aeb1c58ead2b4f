#pragma once
// One segment as the trackline and the application's commands see it. The trackline library is
// built against this header and calls through the table of virtual operations, so the order of
// the operations below is binding and must not change. No virtual destructor: neither side
// deletes the other's objects through these interfaces.
#include "model/types/span.h"

struct SegmentParams;
namespace img {
class bitmask;
}

namespace TW {

class Segment {
 public:
  class EventListener {
   public:
    virtual void TimeSpanChanged() = 0;   // slot 0
    virtual void DataSpanChanged() = 0;   // slot 1
    // The selected flag or the processing state changed, or mask editing began or ended.
    virtual void StateChanged() = 0;      // slot 2
    virtual void Reserved3() = 0;         // slot 3, never sent
    virtual void Reserved4() = 0;         // slot 4, never sent

   protected:
    ~EventListener() = default;
  };

  virtual bool IsActive() = 0;                                   // slot 0
  virtual bool IsSelected() = 0;                                 // slot 1
  virtual int KeyFrame() = 0;                                    // slot 2
  virtual Span TimeSpan() = 0;                                   // slot 3
  virtual bool SetTimeSpan(Span span) = 0;                       // slot 4
  virtual Span DataSpan() = 0;                                   // slot 5
  virtual bool IsQueued() = 0;                                   // slot 6
  virtual bool StartProcessing() = 0;                            // slot 7
  virtual void CancelProcessing() = 0;                           // slot 8
  virtual bool IsMaskEdited() = 0;                               // slot 9
  virtual void BeginMaskEditing() = 0;                           // slot 10
  virtual void EndMaskEditing() = 0;                             // slot 11
  virtual const SegmentParams& Parameters() = 0;                 // slot 12
  virtual bool SetParameters(const SegmentParams& params) = 0;   // slot 13
  virtual const img::bitmask& Mask() = 0;                        // slot 14
  virtual bool SetMask(const img::bitmask& mask) = 0;            // slot 15
  virtual void SetEventListener(EventListener* listener) = 0;    // slot 16
  virtual bool TrimData() = 0;                                   // slot 17

 protected:
  ~Segment() = default;
};

}  // namespace TW
