#pragma once
// A small push button showing a glyph on a raised face, sunken while held down; a click is a
// release on the button.
#include <string_view>

#include "widgets/glyph.h"
#include "widgets/pressable.h"

class SmallButton : public MyFC::Pressable {
 public:
  SmallButton(std::string_view glyph, std::string_view mask);
  void OnPaint(gdi::device_context& dc, const gdi::rect& clip) override;
  virtual void OnClick() {}

 protected:
  void OnClicked() override { OnClick(); }

 private:
  MyFC::SysColorGlyph glyph_;
};
