#pragma once
// The 8-pixel overview at the top of the trackline: the whole composition over the strip's
// width, with the visible area, the work area and the current-time thumb. Dragging the visible
// area scrolls, dragging one of its ends zooms, dragging the thumb scrubs.
#include <string>

#include "trackline/internal/navigator_drag.h"
#include "widgets/container.h"
#include "widgets/glyph.h"

namespace trackline {

class TWTrackline;

class Navigator final : public MyFC::Container {
 public:
  explicit Navigator(TWTrackline& owner);

  [[nodiscard]] gdi::rect GetBounds() const override;
  [[nodiscard]] std::string GetToolTipText() const override { return "Navigator"; }
  void OnPaint(gdi::device_context& dc, const gdi::rect& clip) override;

 private:
  class Control : public MyFC::Control {
   public:
    Control(Navigator& strip, NavigatorMark mark, std::string tip);
    [[nodiscard]] gdi::rect GetBounds() const override;
    [[nodiscard]] std::string GetToolTipText() const override { return tip_; }
    bool OnBeginDrag(unsigned flags, gdi::point press, gdi::point p) override;
    void OnDrag(unsigned flags, gdi::point p) override;
    void OnDrop(unsigned, gdi::point) override { drag_.Drop(); }

   private:
    Navigator* strip_;
    NavigatorMark mark_;
    std::string tip_;
    NavigatorDrag drag_;
  };
  struct LeftBracket final : Control {
    explicit LeftBracket(Navigator& s) : Control(s, NavigatorMark::start_handle, "Visible Area Beginning") {}
  };
  struct RightBracket final : Control {
    explicit RightBracket(Navigator& s) : Control(s, NavigatorMark::end_handle, "Visible Area End") {}
  };
  struct Bar final : Control {
    explicit Bar(Navigator& s) : Control(s, NavigatorMark::bar, "Visible Area") {}
  };
  struct Thumb final : Control {
    explicit Thumb(Navigator& s) : Control(s, NavigatorMark::thumb, "Current Time") {}
  };

  TWTrackline* owner_;
  LeftBracket start_handle_{*this};
  RightBracket end_handle_{*this};
  Bar bar_{*this};
  Thumb thumb_{*this};
  MyFC::SysColorGlyph thumb_glyph_;
  MyFC::SysColorGlyph work_start_glyph_;
  MyFC::SysColorGlyph work_end_glyph_;
  MyFC::SysColorGlyph visible_start_glyph_;
  MyFC::SysColorGlyph visible_end_glyph_;
};

}  // namespace trackline
