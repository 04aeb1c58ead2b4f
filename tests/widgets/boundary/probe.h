#pragma once
// The interface of the test library that stands where the trackline library will: a control
// made and freed by the library, placed by the application as a child widget. It is reached
// only through these virtual operations and the two exported functions.
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/message.h"
#include "widgets/widget.h"

namespace probe {

// What the library's own slider class (of the same name as the application's) did.
struct SliderReport {
  double value = 0.0;
  int changes = 0;
  std::size_t size = 0;
};

class Probe : public virtual MyFC::Widget {
 public:
  [[nodiscard]] virtual int Clicks() const = 0;
  [[nodiscard]] virtual int DragSteps() const = 0;
  [[nodiscard]] virtual int Drops() const = 0;
  [[nodiscard]] virtual int Ticks() const = 0;
  // The scroll notifications that reached the library's bar: code and position.
  [[nodiscard]] virtual std::vector<std::pair<unsigned, int>> Scrolls() const = 0;
  [[nodiscard]] virtual ui::window_id ScrollBarWindow() const = 0;
  virtual void StartTicking(unsigned period_ms) = 0;
  // The next press throws a standard exception out of the library's handler.
  virtual void ThrowOnNextPress() = 0;
  // The probes of the library alive now.
  [[nodiscard]] virtual int LiveProbes() const = 0;
  // The name of the resource module the library's copy of the framework uses.
  [[nodiscard]] virtual std::string ResourceModuleName() const = 0;
  // Its slider set to 1.7 twice.
  [[nodiscard]] virtual SliderReport SliderClash() const = 0;
};

}  // namespace probe

extern "C" {
probe::Probe* CreateProbe();
void FreeProbe(probe::Probe* probe);
}
