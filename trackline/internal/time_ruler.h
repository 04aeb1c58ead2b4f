#pragma once
// The 16-pixel ruler above the graph: frame labels at a spacing that adapts to the scale, and
// the column of the frame the view shows. A press moves the time position there and drags the
// thumb line's thumb; the release makes that frame current.
#include <string>

#include "platform/gdi/objects.h"
#include "trackline/internal/mark_drag.h"
#include "widgets/container.h"

namespace trackline {

class TWTrackline;

class TimeRuler final : public MyFC::Container {
 public:
  explicit TimeRuler(TWTrackline& owner);

  [[nodiscard]] gdi::rect GetBounds() const override;
  [[nodiscard]] std::string GetToolTipText() const override { return "Time Ruler"; }
  [[nodiscard]] const gdi::font* GetFont() const override { return &font_; }
  void OnPaint(gdi::device_context& dc, const gdi::rect& clip) override;
  void OnLeftDown(unsigned flags, gdi::point p) override;
  void OnLeftUp(unsigned flags, gdi::point p) override;

  // The text of frame f as the user counts it.
  [[nodiscard]] std::string FormatLabel(int f) const;
  // Measures the labels again for the scale and the start frame, and repaints.
  void UpdateStep();
  [[nodiscard]] int label_step() const { return label_step_; }

 private:
  // The invisible handle at the time position; the thumb line paints the thumb.
  class Thumb final : public MyFC::Control {
   public:
    explicit Thumb(TimeRuler& ruler);
    [[nodiscard]] gdi::rect GetBounds() const override;
    bool OnBeginDrag(unsigned flags, gdi::point press, gdi::point p) override;
    void OnDrag(unsigned flags, gdi::point p) override;
    void OnDrop(unsigned, gdi::point) override { drag_.Drop(); }

   private:
    TimeRuler* ruler_;
    MarkDrag drag_;
  };

  void PaintLabels(gdi::device_context& dc);

  TWTrackline* owner_;
  Thumb thumb_{*this};
  int label_step_ = 1;
  gdi::font font_;
};

}  // namespace trackline
