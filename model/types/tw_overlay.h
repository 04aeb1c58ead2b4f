#pragma once
// The overlay as the trackline and the application's commands see it. The order of the
// operations is binding: the trackline library calls them through the table of virtual
// operations.
#include <string>
#include <vector>

#include "model/types/affine.h"
#include "model/types/enumerations.h"
#include "model/types/span.h"

namespace TW {

class Overlay {
 public:
  class EventListener {
   public:
    virtual void Loaded() = 0;               // slot 0
    virtual void Cleared() = 0;              // slot 1
    virtual void SourceOffsetChanged() = 0;  // slot 2
    virtual void TrimmingChanged() = 0;      // slot 3
    virtual void ActiveRangeChanged() = 0;   // slot 4
    virtual void MatchFrameChanged() = 0;    // slot 5
    virtual void SelectionChanged() = 0;     // slot 6
    virtual void Reserved7() = 0;            // slot 7, never sent

   protected:
    ~EventListener() = default;
  };

  virtual bool Import(const std::vector<std::string>& files) = 0;                  // slot 0
  virtual bool Clear() = 0;                                                        // slot 1
  virtual bool IsEmpty() = 0;                                                      // slot 2
  virtual bool IsStill() = 0;                                                      // slot 3
  virtual bool IsSelected() = 0;                                                   // slot 4
  virtual int SourceOffset() = 0;                                                  // slot 5
  virtual bool SetSourceOffset(int offset) = 0;                                    // slot 6
  virtual int FrameCount() = 0;                                                    // slot 7
  virtual Span Trimming() = 0;                                                     // slot 8
  virtual bool SetTrimming(Span trimming) = 0;                                     // slot 9
  virtual Span ActiveRange() = 0;                                                  // slot 10
  virtual int MatchFrame() = 0;                                                    // slot 11
  virtual bool SetMatchFrame(int frame) = 0;                                       // slot 12
  virtual bool Reserved13() = 0;                                                   // slot 13, false
  virtual void Reserved14() = 0;                                                   // slot 14
  virtual void Reserved15() = 0;                                                   // slot 15
  virtual const types::basic_affine<double>& InitialTransform() = 0;               // slot 16
  virtual bool SetInitialTransform(const types::basic_affine<double>& t) = 0;      // slot 17
  virtual ::Alignment Alignment() = 0;                                             // slot 18
  virtual bool SetAlignment(::Alignment alignment) = 0;                            // slot 19
  virtual ::AlphaInterpretation AlphaInterpretation() = 0;                         // slot 20
  virtual bool SetAlphaInterpretation(::AlphaInterpretation alpha) = 0;            // slot 21
  virtual void SetEventListener(EventListener* listener) = 0;                      // slot 22

 protected:
  ~Overlay() = default;
};

}  // namespace TW
