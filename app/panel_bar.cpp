#include "app/panel_bar.h"

#include <algorithm>

#include "app/main_frame.h"
#include "app/panel.h"
#include "platform/ui/sys_color.h"

void PanelBar::AddPanel(Panel* panel) {
  if (panel->bar_ == this) return;
  AddChild(panel);
  panel->bar_ = this;
  panel->list_position_ = panels_.size();
  panels_.push_back(panel);
  Layout();
}

gdi::size PanelBar::GetMinSize() const {
  gdi::size min{0, 0};
  int across = 0, down = 0;  // what the side-docked and the top- or bottom-docked panels take
  for (const Panel* panel : panels_) {
    if (!panel->IsVisible()) continue;
    const gdi::size s = panel->GetPanelSize();
    switch (panel->GetDockSide()) {
      case Panel::fill:
        min.cx = std::max(min.cx, across + s.cx);
        min.cy = std::max(min.cy, down + s.cy);
        break;
      case Panel::left:
      case Panel::right:
        min.cx += s.cx;
        across += s.cx;
        min.cy = std::max(min.cy, s.cy);
        break;
      case Panel::top:
      case Panel::bottom:
        down += s.cy;
        min.cy += s.cy;
        min.cx = std::max(min.cx, s.cx);
        break;
      default:
        break;
    }
  }
  return min;
}

void PanelBar::Layout() {
  const gdi::size own = GetSize();
  gdi::rect free{0, 0, own.cx, own.cy};
  for (Panel* panel : panels_) {
    if (!panel->IsVisible()) continue;
    if (free.empty()) {
      panel->SetBounds(free);
      continue;
    }
    const gdi::size s = panel->GetPanelSize();
    const int w = std::min(s.cx, free.width()), h = std::min(s.cy, free.height());
    switch (panel->GetDockSide()) {
      case Panel::fill:
        panel->SetBounds(free);
        free = {free.left, free.top, free.left, free.top};
        break;
      case Panel::left:
        panel->SetBounds({free.left, free.top, free.left + w, free.bottom});
        free.left += w;
        break;
      case Panel::right:
        panel->SetBounds({free.right - w, free.top, free.right, free.bottom});
        free.right -= w;
        break;
      case Panel::top:
        panel->SetBounds({free.left, free.top, free.right, free.top + h});
        free.top += h;
        break;
      case Panel::bottom:
        panel->SetBounds({free.left, free.bottom - h, free.right, free.bottom});
        free.bottom -= h;
        break;
      default:
        break;
    }
  }
}

void PanelBar::OnPaint(gdi::device_context& dc, const gdi::rect& clip) {
  // The clip is the whole area being painted, which reaches past the bar's edges.
  gdi::FillSolidRect(dc, gdi::intersect(clip, {0, 0, GetSize().cx, GetSize().cy}), ui::GetSysColor(ui::COLOR_BTNFACE));
}

ToolPanelBar::ToolPanelBar(MainFrame* owner) : PanelBar(owner) { owner->AddChild(this); }

gdi::rect ToolPanelBar::GetBounds() const {
  const gdi::rect a = owner().LayoutArea();
  return {a.left, a.top, a.left + GetMinSize().cx, owner().BarsBottom() - MainFrame::splitter_width};
}

RightPanelBar::RightPanelBar(MainFrame* owner) : PanelBar(owner) { owner->AddChild(this); }

gdi::rect RightPanelBar::GetBounds() const {
  const gdi::rect a = owner().LayoutArea();
  return {owner().RightEdge(), a.top, a.right, owner().BarsBottom() - MainFrame::splitter_width};
}

bool RightPanelBar::IsVisible() const { return owner().IsRightBarVisible(); }

BottomPanelBar::BottomPanelBar(MainFrame* owner) : PanelBar(owner) { owner->AddChild(this); }

gdi::rect BottomPanelBar::GetBounds() const {
  const gdi::rect a = owner().LayoutArea();
  return {a.left, owner().BarsBottom(), a.right, a.bottom};
}

bool BottomPanelBar::IsVisible() const { return owner().IsBottomBarVisible(); }
