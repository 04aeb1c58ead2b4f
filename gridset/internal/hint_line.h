#pragma once
// The strip under the rows that shows the selected row's hint, wrapped at word boundaries.
#include <string>

#include "widgets/widget.h"

namespace gridset {

class HintLine final : public MyFC::Widget {
 public:
  void SetText(std::string text);
  [[nodiscard]] const std::string& GetText() const { return text_; }
  void OnPaint(gdi::device_context& dc, const gdi::rect& clip) override;

 private:
  std::string text_;
};

}  // namespace gridset
