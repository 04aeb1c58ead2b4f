#pragma once
// A plain face-coloured widget container with a raised 3-D edge.
#include "widgets/container.h"
#include "widgets/widget.h"

namespace MyFC {

class Panel : public Widget, public Container {
 public:
  void OnPaint(gdi::device_context& dc, const gdi::rect& clip) override;
};

}  // namespace MyFC
