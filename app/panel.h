#pragma once
// A captioned part of a panel bar: a 12-pixel title strip over its content. Panels are drawn
// into the frame's control tree; none of them is a native window.
#include <string>

#include "platform/gdi/objects.h"
#include "widgets/container.h"
#include "widgets/widget.h"

class MainFrame;
class PanelBar;

// The panels' small font, "TinyFont" of that height (negative: the character height).
gdi::font TinyFont(int height);

class Panel : public MyFC::Widget, public MyFC::Container {
 public:
  enum DockSide { fill = 0, left = 1, right = 2, top = 3, bottom = 4 };
  static constexpr int caption_height = 12;

  explicit Panel(MainFrame* owner) : owner_(owner) {}

  [[nodiscard]] const std::string& GetTitle() const { return title_; }
  // Repaints only when the text changes.
  void SetTitle(const std::string& text);
  [[nodiscard]] int GetDockSide() const { return dock_side_; }
  // The bar the panel sits in lays its panels out again.
  void SetDockSide(int side);
  [[nodiscard]] PanelBar* GetBar() const { return bar_; }

  // The content area's size, without the caption.
  [[nodiscard]] virtual gdi::size GetDefaultSize() const = 0;
  // What bars place: the content and the caption above it.
  [[nodiscard]] gdi::size GetPanelSize() const;

  void PaintCaption(gdi::device_context& dc, const gdi::rect& clip);
  void OnPaint(gdi::device_context& dc, const gdi::rect& clip) override { PaintCaption(dc, clip); }

 protected:
  [[nodiscard]] MainFrame* owner() const { return owner_; }

 private:
  friend class PanelBar;
  MainFrame* owner_;
  std::string title_;
  PanelBar* bar_ = nullptr;
  std::size_t list_position_ = 0;
  int dock_side_ = fill;
};
