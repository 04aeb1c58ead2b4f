#pragma once
// A stack of panels placed by their dock sides in the order they were added, and the frame's
// three bars, whose rectangles and visibility follow the frame's bar state.
#include <vector>

#include "widgets/container.h"

class MainFrame;
class Panel;

class PanelBar : public MyFC::Container {
 public:
  explicit PanelBar(MainFrame* owner) : owner_(owner) {}

  // The bar does not own its panels; a panel is never taken out of its bar.
  void AddPanel(Panel* panel);
  [[nodiscard]] const std::vector<Panel*>& panels() const { return panels_; }
  // The smallest size that shows every visible panel whole.
  [[nodiscard]] gdi::size GetMinSize() const;
  // Docking: each visible panel takes its side of what the panels before it left free.
  void Layout() override;
  void OnPaint(gdi::device_context& dc, const gdi::rect& clip) override;

 protected:
  [[nodiscard]] MainFrame& owner() const { return *owner_; }

 private:
  MainFrame* owner_;
  std::vector<Panel*> panels_;
};

class ToolPanelBar final : public PanelBar {
 public:
  explicit ToolPanelBar(MainFrame* owner);
  [[nodiscard]] gdi::rect GetBounds() const override;
};

class RightPanelBar final : public PanelBar {
 public:
  explicit RightPanelBar(MainFrame* owner);
  [[nodiscard]] gdi::rect GetBounds() const override;
  [[nodiscard]] bool IsVisible() const override;
};

class BottomPanelBar final : public PanelBar {
 public:
  explicit BottomPanelBar(MainFrame* owner);
  [[nodiscard]] gdi::rect GetBounds() const override;
  [[nodiscard]] bool IsVisible() const override;
};
