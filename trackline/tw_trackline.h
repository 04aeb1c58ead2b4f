#pragma once
// The trackline control as the application sees it: a widget to place in a panel, bound to the
// composition it shows, with its zoom. The application makes it with CreateTrackline and gives
// it back with FreeTrackline, after SetComposition(nullptr): the library frees what it made.
#include "model/types/tw_composition.h"
#include "widgets/widget.h"

namespace TW {

class Trackline : public virtual MyFC::Widget {
 public:
  virtual void SetComposition(TW::Composition* composition) = 0;
  virtual void ShowSizeGrip(bool show) = 0;
  [[nodiscard]] virtual bool IsAtMinScale() = 0;
  virtual void ZoomIn() = 0;
  [[nodiscard]] virtual bool IsAtMaxScale() = 0;
  virtual void ZoomOut() = 0;
  virtual void ZoomToFit() = 0;
};

}  // namespace TW

#define TWTRACKLINE_API __attribute__((visibility("default")))

// Null when the control cannot be made.
extern "C" TWTRACKLINE_API TW::Trackline* CreateTrackline();
// Null is ignored.
extern "C" TWTRACKLINE_API void FreeTrackline(TW::Trackline* trackline);
