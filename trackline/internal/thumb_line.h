#pragma once
// The 13-pixel strip under the navigator: the composition's groove, the work area with its
// brackets and grip, and the current-time thumb. Dragging a bracket or the grip edits the work
// area as shown and commits it at the drop; pressing anywhere else grabs the thumb, which shows
// frames while it moves and makes the last one current at the release.
#include <string>

#include "trackline/internal/mark_drag.h"
#include "widgets/container.h"
#include "widgets/glyph.h"

namespace trackline {

class TWTrackline;

class ThumbLine final : public MyFC::Container {
 public:
  explicit ThumbLine(TWTrackline& owner);

  [[nodiscard]] gdi::rect GetBounds() const override;
  void OnPaint(gdi::device_context& dc, const gdi::rect& clip) override;
  void OnLeftDown(unsigned flags, gdi::point p) override;
  void OnLeftUp(unsigned flags, gdi::point p) override;

 private:
  // One of the strip's marks: its rectangle follows the control's state, and its drag is the
  // mark's.
  class Control : public MyFC::Control {
   public:
    Control(ThumbLine& strip, Mark mark, std::string tip);
    [[nodiscard]] gdi::rect GetBounds() const override;
    [[nodiscard]] std::string GetToolTipText() const override { return tip_; }
    bool OnBeginDrag(unsigned flags, gdi::point press, gdi::point p) override;
    void OnDrag(unsigned flags, gdi::point p) override;
    void OnDrop(unsigned flags, gdi::point p) override;

   private:
    ThumbLine* strip_;
    Mark mark_;
    std::string tip_;
    MarkDrag drag_;
  };
  struct LeftBracket final : Control {
    explicit LeftBracket(ThumbLine& s) : Control(s, Mark::start_bracket, "Work Area Start") {}
  };
  struct RightBracket final : Control {
    explicit RightBracket(ThumbLine& s) : Control(s, Mark::end_bracket, "Work Area End") {}
  };
  struct Grip final : Control {
    explicit Grip(ThumbLine& s) : Control(s, Mark::grip, "Work Area") {}
  };
  struct Thumb final : Control {
    explicit Thumb(ThumbLine& s) : Control(s, Mark::thumb, "Current Time") {}
  };

  void PaintGroove(gdi::device_context& dc, int xa, int xb);
  void PaintWorkArea(gdi::device_context& dc);

  TWTrackline* owner_;
  LeftBracket start_bracket_{*this};
  RightBracket end_bracket_{*this};
  Grip grip_{*this};
  Thumb thumb_{*this};
  MyFC::SysColorGlyph thumb_glyph_;
  MyFC::SysColorGlyph start_glyph_;
  MyFC::SysColorGlyph end_glyph_;
  MyFC::SysColorGlyph grip_glyph_;
};

}  // namespace trackline
