#pragma once
// The view base that places a content of a given size, with a margin round it, in the client
// area: centred while it is smaller than the window, scrolled otherwise. Scroll space is the
// content's own pixels: client + scroll position - margin.
#include <memory>

#include "app/view/offscreen_view.h"
#include "platform/ui/scroll_bar.h"

class PanTool;

class PanView : public OffscreenView {
 public:
  PanView();
  ~PanView() override;

  void SetMargin(int margin);
  void SetContentSize(int width, int height);
  void ScrollTo(int x, int y, bool invalidate);
  virtual void UpdateScrollBars();

  [[nodiscard]] gdi::size GetClientSize() const;
  [[nodiscard]] gdi::point ClientToScroll(gdi::point p) const { return {p.x + scroll_.x - margin_, p.y + scroll_.y - margin_}; }
  [[nodiscard]] gdi::point ScrollToClient(gdi::point p) const { return {p.x + margin_ - scroll_.x, p.y + margin_ - scroll_.y}; }
  [[nodiscard]] gdi::rect ClientToScroll(const gdi::rect& r) const { return r.offset(scroll_.x - margin_, scroll_.y - margin_); }
  [[nodiscard]] gdi::rect ScrollToClient(const gdi::rect& r) const { return r.offset(margin_ - scroll_.x, margin_ - scroll_.y); }
  // The content rectangle in client coordinates.
  [[nodiscard]] gdi::rect GetImageArea() const { return ScrollToClient(gdi::rect{0, 0, content_.cx, content_.cy}); }
  void InvalidateImage();
  void InvalidateMargin();

  [[nodiscard]] PanTool& pan_tool() { return *pan_tool_; }
  [[nodiscard]] int margin() const { return margin_; }
  [[nodiscard]] gdi::size content_size() const { return content_; }
  [[nodiscard]] gdi::size extent() const { return extent_; }
  [[nodiscard]] gdi::point scroll_position() const { return scroll_; }

 protected:
  int OnCreate() override;
  void OnSize(unsigned type, int cx, int cy) override;
  void OnHScroll(unsigned code, int position, ui::Window* bar) override;
  void OnVScroll(unsigned code, int position, ui::Window* bar) override;
  void FillMargin(gdi::device_context& dc, const gdi::region& region) override;

  // Both bars over the extent at the scroll position, each showing its axis of the page.
  void SetScrollBars(gdi::size page);
  virtual gdi::colorref GetBackgroundColor();
  virtual void AdjustScrollInfo(int /*bar*/, ui::SCROLLINFO& /*info*/) {}
  virtual void OnContentSizeChanged() {}
  virtual void OnScrolled() {}

 private:
  // A scroll bar's new position for a code, on the axis of that bar.
  [[nodiscard]] int ScrolledPosition(unsigned code, int position, int current, int extent, int client) const;

  std::unique_ptr<PanTool> pan_tool_;
  gdi::size content_;
  gdi::size extent_;
  int margin_ = 0;
  gdi::point scroll_;
};
