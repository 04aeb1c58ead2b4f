#include "widgets/internal/property_text_control.h"

namespace MyFC {

PropertyTextControl::PropertyTextControl(std::unique_ptr<TextBinding> binding) : binding_(std::move(binding)) {}

void PropertyTextControl::Commit() { CloseEdit(true); }

void PropertyTextControl::Refresh() {
  CloseEdit(false);
  UpdateExtent();
  Invalidate();
}

void PropertyTextControl::SetState(int state) {
  if (state == state_) return;
  state_ = state;
  SetVisible(state != not_applicable);
  SetEditable(state == editable);
}

}  // namespace MyFC
