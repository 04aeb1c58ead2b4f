#pragma once
// A 13 x 13 colour swatch; a click on an enabled one opens the colour dialog on its colour and
// takes the colour chosen.
#include <cstdint>

#include "widgets/pressable.h"

namespace MyFC {

class ColorBox : public Pressable {
 public:
  // Windows colour values (red in the low byte).
  [[nodiscard]] virtual std::uint32_t GetColor() const = 0;
  virtual void SetColor(std::uint32_t color) = 0;

  [[nodiscard]] gdi::size GetPreferredSize() const override { return {13, 13}; }
  void OnPaint(gdi::device_context& dc, const gdi::rect& clip) override;

 protected:
  void OnClicked() override;
};

}  // namespace MyFC
