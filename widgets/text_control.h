#pragma once
// A value shown as text, edited in place: a click on an enabled control opens a native edit over
// it with the text selected. Enter, or the edit losing the focus, hands the text to ParseValue
// once and closes the edit (an exception of ParseValue is dropped: the value's text shows
// again); Escape closes it unapplied.
#include <memory>
#include <string>

#include "widgets/widget.h"

namespace MyFC {

class InPlaceEdit;

class TextControl : public Widget {
 public:
  TextControl();
  ~TextControl() override;

  // The text to show; false when there is no value.
  virtual bool FormatValue(std::string& text) const = 0;
  virtual void ParseValue(const std::string& text) = 0;

  // The editable flag, true when made.
  [[nodiscard]] virtual bool IsEnabled() const { return editable_; }
  void SetEditable(bool editable);
  // The preferred size from the text shown now; the parent lays out again when it changed.
  void UpdateExtent();
  [[nodiscard]] gdi::size GetPreferredSize() const override { return extent_; }
  [[nodiscard]] bool IsEditing() const;

  void OnPaint(gdi::device_context& dc, const gdi::rect& clip) override;
  void OnLeftDown(unsigned flags, gdi::point p) override;

  // The edit closes: with the text applied, or not.
  void CloseEdit(bool apply);

  // Text inside the control keeps this much room on the left and right, and 1 pixel above and
  // below.
  static constexpr int text_margin = 2;

 private:
  void OpenEdit();
  bool editable_ = true;
  gdi::size extent_;
  std::unique_ptr<InPlaceEdit> edit_;
  std::unique_ptr<InPlaceEdit> closed_;  // kept until the next edit: it may be closing itself
  bool closing_ = false;
};

}  // namespace MyFC
