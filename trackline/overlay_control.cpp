#include "trackline/internal/overlay_control.h"

#include <algorithm>

#include "platform/ui/sys_color.h"
#include "trackline/internal/row_paint.h"
#include "trackline/internal/trackline_control.h"
#include "widgets/colors.h"
#include "widgets/placement.h"
#include "widgets/saved_dc_objects.h"

namespace trackline {

namespace {

constexpr gdi::size kBracketGlyph{7, 13};
constexpr gdi::size kMatchGlyph{13, 13};

}  // namespace

OverlayControl::OverlayControl(TWTrackline& owner, TimeGraph& graph) : owner_(&owner), grab_(owner) {
  AddChild(&start_bracket_);
  AddChild(&end_bracket_);
  AddChild(&match_thumb_);
  SetAlwaysDraw(true);
  graph.AddOverlayRow(this);
  start_glyph_.Load("LeftBracket", "LeftBracketMask");
  end_glyph_.Load("RightBracket", "RightBracketMask");
  match_glyph_.Load("MatchThumb", "MatchThumbMask");
  trimmed_pattern_ = LoadPattern("LightGreenRipple");
  active_pattern_ = LoadPattern("DarkGreenRipple");
}

gdi::rect OverlayControl::GetBounds() const { return {0, 0, owner_->GetSize().cx - 12, 14}; }

bool OverlayControl::IsEmpty() const {
  if (owner_->IsEmpty()) return true;
  TW::Overlay* overlay = owner_->Composition()->Overlay();
  return overlay == nullptr || overlay->IsEmpty();
}

TW::Overlay& OverlayControl::Overlay() const { return *owner_->Composition()->Overlay(); }

int OverlayControl::X(double f) const { return owner_->TimeMapping().X(f); }

int OverlayControl::Length() const { return owner_->Composition()->Length(); }

// The values as shown.

void OverlayControl::SetOffset(int v) {
  if (IsEmpty()) return;
  v = std::max(v, -t1_);
  v = std::min(v, Length() - t0_);
  if (v == offset_) return;
  offset_ = v;
  Invalidate();
}

void OverlayControl::SetTrimming(int a, int b) {
  if (IsEmpty()) return;
  const int frames = Overlay().FrameCount();
  b = std::max(b, a);
  a = std::clamp(a, 0, frames);
  b = std::clamp(b, 0, frames);
  a = std::min(a, Length() - offset_);
  b = std::max(b, -offset_);
  if (a == t0_ && b == t1_) return;
  t0_ = a;
  t1_ = b;
  Invalidate();
}

void OverlayControl::SetMatchFrame(int v) {
  if (IsEmpty()) return;
  v = v < 0 ? 0 : std::min(v, Length() - 1);
  if (v == match_) return;
  match_ = v;
  Invalidate();
}

void OverlayControl::CommitOffset() {
  if (!IsEmpty()) Overlay().SetSourceOffset(offset_);
}

void OverlayControl::CommitTrimming() {
  if (!IsEmpty()) Overlay().SetTrimming({t0_, t1_});
}

void OverlayControl::CommitMatchFrame() {
  if (!IsEmpty()) Overlay().SetMatchFrame(match_);
}

// The overlay's events.

void OverlayControl::Loaded() {
  TW::Overlay& overlay = Overlay();
  offset_ = overlay.SourceOffset();
  const Span trimming = overlay.Trimming();
  t0_ = trimming.first;
  t1_ = trimming.last;
  SetMatchFrame(overlay.MatchFrame());
}

void OverlayControl::Cleared() {
  offset_ = t0_ = t1_ = match_ = -1;
  Invalidate();
}

void OverlayControl::SourceOffsetChanged() {
  if (!IsEmpty()) SetOffset(Overlay().SourceOffset());
}

void OverlayControl::TrimmingChanged() {
  if (IsEmpty()) return;
  const Span trimming = Overlay().Trimming();
  SetTrimming(trimming.first, trimming.last);
}

void OverlayControl::MatchFrameChanged() {
  if (!IsEmpty()) SetMatchFrame(Overlay().MatchFrame());
}

// Painting.

void OverlayControl::OnPaint(gdi::device_context& dc, const gdi::rect&) {
  if (IsEmpty()) return;
  MyFC::SavedDCObjects saved(dc);
  TW::Overlay& overlay = Overlay();
  const gdi::size s = GetSize();
  const int h = s.cy - 1;
  const int frames = overlay.FrameCount();
  const gdi::rect source = CutToRow({X(offset_), 0, X(offset_ + frames) + 1, h}, s.cx, s.cy);
  gdi::FillSolidRect(dc, source, MyFC::BlendSysColors(ui::COLOR_BTNFACE, ui::COLOR_BTNHIGHLIGHT));
  gdi::FrameRect(dc, source, gdi::CreateSolidBrush(ui::GetSysColor(ui::COLOR_BTNSHADOW)));
  const bool selected = overlay.IsSelected();
  const gdi::brush trimmed = selected ? PatternBrush(trimmed_pattern_) : gdi::CreateSolidBrush(gdi::RGB(220, 246, 184));
  const gdi::brush active = selected ? PatternBrush(active_pattern_) : gdi::CreateSolidBrush(gdi::RGB(178, 232, 105));
  // The patterns are anchored at overlay frame 0.
  const gdi::point origin = GetOrigin();
  const gdi::point brush_origin = gdi::SetBrushOrgEx(dc, origin.x + X(offset_), origin.y);
  const gdi::rect t{X(offset_ + t0_), 0, X(offset_ + t1_) + 1, h};
  const gdi::rect shown = CutToRow(t, s.cx, s.cy);
  gdi::FillRect(dc, shown, trimmed);
  const Span computed = overlay.ActiveRange();
  if (computed.first != computed.last)
    gdi::FillRect(dc, gdi::intersect(CutToRow({X(computed.first), 0, X(computed.last) + 1, h}, s.cx, s.cy), shown),
                  active);
  const bool focused = selected && owner_->HasFocus();
  gdi::FrameRect(dc, shown,
                 focused ? PatternBrush(owner_->focus_pattern()) : gdi::CreateSolidBrush(ui::GetSysColor(ui::COLOR_BTNSHADOW)));
  start_glyph_.DrawAt(dc, t.left - kBracketGlyph.cx + 1, 0, MyFC::ALIGN_LEFT | MyFC::ALIGN_TOP);
  end_glyph_.DrawAt(dc, t.right - 1, 0, MyFC::ALIGN_LEFT | MyFC::ALIGN_TOP);
  match_glyph_.DrawAt(dc, X(match_), 0, MyFC::ALIGN_HCENTER | MyFC::ALIGN_TOP);
  gdi::SetBrushOrgEx(dc, brush_origin.x, brush_origin.y);
}

// The row's own mouse: a press selects the overlay on its source and deselects it beside; the
// drag moves the overlay, or slides the source under the trimmed window.

void OverlayControl::OnLeftDown(unsigned flags, gdi::point p) {
  if (!IsEmpty()) {
    const int o = Overlay().SourceOffset();
    owner_->Composition()->SelectOverlay(X(o) <= p.x && p.x <= X(o + Overlay().FrameCount()));
  }
  MyFC::Container::OnLeftDown(flags, p);
}

// A move that has not left the press point begins nothing, as on the thumb line.
bool OverlayControl::OnBeginDrag(unsigned, gdi::point press, gdi::point p) {
  if (IsEmpty() || p == press || Overlay().IsStill()) return false;
  TW::Overlay& overlay = Overlay();
  const int o = overlay.SourceOffset();
  if (press.x < X(o) || press.x > X(o + overlay.FrameCount())) return false;
  const Span t = overlay.Trimming();
  grab_.Begin(press.x, X(offset_));
  slide_ = press.x < X(o + t.first) || press.x > X(o + t.last);
  trimmed_start_ = offset_ + t0_;
  trimmed_end_ = offset_ + t1_;
  return true;
}

void OverlayControl::OnDrag(unsigned, gdi::point p) {
  int v = grab_.FrameAt(p.x);
  if (slide_) {
    v = std::min(v, trimmed_start_);
    v = std::max(v, trimmed_end_ - Overlay().FrameCount());
    SetTrimming(trimmed_start_ - v, trimmed_end_ - v);
  }
  SetOffset(v);
  grab_.ScrollAt(p.x);
}

void OverlayControl::OnDrop(unsigned, gdi::point) {
  CommitOffset();
  if (slide_) CommitTrimming();
  grab_.End();
}

// The brackets and the match thumb.

OverlayControl::Control::Control(OverlayControl& row, Mark mark, std::string tip)
    : row_(&row), mark_(mark), tip_(std::move(tip)), grab_(*row.owner_) {}

gdi::rect OverlayControl::Control::GetBounds() const {
  if (row_->IsEmpty()) return {};
  const int o = row_->offset_;
  switch (mark_) {
    case Mark::start_bracket: {
      const int x = row_->X(o + row_->t0_);
      return {x - kBracketGlyph.cx, 0, x, kBracketGlyph.cy};
    }
    case Mark::end_bracket: {
      const int x = row_->X(o + row_->t1_);
      return {x, 0, x + kBracketGlyph.cx, kBracketGlyph.cy};
    }
    case Mark::match: break;
  }
  const int x = row_->X(row_->match_) - kMatchGlyph.cx / 2;
  return {x, 0, x + kMatchGlyph.cx, kMatchGlyph.cy};
}

void OverlayControl::Control::OnLeftDown(unsigned flags, gdi::point p) {
  if (!row_->IsEmpty()) row_->owner_->Composition()->SelectOverlay(true);
  MyFC::Control::OnLeftDown(flags, p);
}

bool OverlayControl::Control::OnBeginDrag(unsigned, gdi::point press, gdi::point p) {
  if (row_->IsEmpty() || p == press) return false;
  const int press_x = ToParent(press).x;
  switch (mark_) {
    case Mark::start_bracket: grab_.Begin(press_x, row_->X(row_->t0_)); break;
    case Mark::end_bracket: grab_.Begin(press_x, row_->X(row_->t1_)); break;
    case Mark::match: grab_.Begin(press_x, row_->X(row_->Overlay().MatchFrame())); break;
  }
  return true;
}

void OverlayControl::Control::OnDrag(unsigned, gdi::point p) {
  const int x = ToParent(p).x;
  const int f = grab_.FrameAt(x);
  switch (mark_) {
    case Mark::start_bracket:
      row_->SetTrimming(std::min(f, row_->t1_), row_->t1_);
      row_->UpdateHostWindow();
      break;
    case Mark::end_bracket:
      row_->SetTrimming(row_->t0_, std::max(f, row_->t0_));
      row_->UpdateHostWindow();
      break;
    case Mark::match: row_->SetMatchFrame(f); break;
  }
  grab_.ScrollAt(x);
}

void OverlayControl::Control::OnDrop(unsigned, gdi::point) {
  if (mark_ == Mark::match) {
    row_->CommitMatchFrame();
  } else {
    row_->CommitTrimming();
  }
  grab_.End();
}

}  // namespace trackline
