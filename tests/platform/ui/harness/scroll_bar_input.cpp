#include "tests/platform/ui/harness/scroll_bar_input.h"

#include <QScrollBar>

#include <string>

#include "platform/ui/internal/window_impl.h"
#include "platform/ui/internal/window_widget.h"
#include "platform/ui/scroll_bar.h"
#include "platform/ui/window.h"
#include "tests/platform/ui/harness/parts.h"

namespace ui::test {

namespace {

// The Qt bar the control shows; reports a failure when the window is no scroll-bar control.
QScrollBar* shown_bar(window_id bar) {
  Window* w = FromId(bar);
  auto* view = w != nullptr && dynamic_cast<ScrollBarControl*>(w) != nullptr
                   ? detail::window_impl::of(*w).widget->findChild<QScrollBar*>("scroll-bar-control")
                   : nullptr;
  if (view == nullptr) harness::report_failure("no scroll-bar control " + std::to_string(bar));
  return view;
}

}  // namespace

window_id ShownScrollBar(window_id window, bool vertical) {
  Window* w = FromId(window);
  if (w == nullptr) return 0;
  for (Window* child : detail::window_impl::of(*w).children) {
    if (!child->IsWindowVisible()) continue;
    if (const auto* bar = dynamic_cast<const ScrollBarControl*>(child); bar != nullptr && bar->vertical() == vertical)
      return child->id();
    if (const window_id inner = ShownScrollBar(child->id(), vertical)) return inner;
  }
  return 0;
}

bool ScrollBarEnabled(window_id bar) {
  const QScrollBar* view = shown_bar(bar);
  return view != nullptr && view->isEnabled();
}

void ScrollLine(window_id bar, bool forward) {
  if (QScrollBar* view = shown_bar(bar))
    view->triggerAction(forward ? QAbstractSlider::SliderSingleStepAdd : QAbstractSlider::SliderSingleStepSub);
}

void DragThumb(window_id bar, int position) {
  if (QScrollBar* view = shown_bar(bar)) {
    view->setSliderDown(true);
    view->setSliderPosition(position);
  }
}

void ReleaseThumb(window_id bar) {
  if (QScrollBar* view = shown_bar(bar)) view->setSliderDown(false);
}

}  // namespace ui::test
