#include "app/opacity_edits.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "app/percent_text.h"
#include "app/view/tw_view.h"

bool OpacityEdit::FormatValue(std::string& text) const {
  const float percent = view_->Style().*opacity_ * 100.0f;
  text = std::to_string(std::lrint(percent));
  text += '%';
  return true;
}

void OpacityEdit::ParseValue(const std::string& text) {
  const std::optional<double> percent = ParsePercent(text);
  if (!percent) return;
  view_->SetStyleField(opacity_, static_cast<float>(std::clamp(*percent, 0.0, 100.0) * 0.01));
}

bool OpacityEdit::IsEnabled() const { return view_->HasComposition(); }

void OpacityEdit::OnUpdateUI() {
  UpdateExtent();
  Invalidate();
}
