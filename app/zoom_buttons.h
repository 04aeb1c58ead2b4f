#pragma once
// The bar's zoom-in and zoom-out buttons: the view's zoom doubled or halved about its centre.
#include <string>

#include "widgets/small_button.h"

class TWView;

class ZoomIn final : public SmallButton {
 public:
  explicit ZoomIn(TWView& view);
  [[nodiscard]] std::string GetToolTipText() const override;
  void OnClick() override;

 private:
  TWView* view_;
};

class ZoomOut final : public SmallButton {
 public:
  explicit ZoomOut(TWView& view);
  [[nodiscard]] std::string GetToolTipText() const override;
  void OnClick() override;

 private:
  TWView* view_;
};
