#pragma once
// The two ways the strips put frames on their width. Strips that show time at the control's
// scale (thumb line, ruler, graph rows) leave a 15-pixel margin on each side and start at the
// first visible frame; the navigator always spreads the whole composition over its width.
namespace trackline {

inline constexpr int kStripMargin = 15;

struct StripMapping {
  double first_visible = 0.0;   // frames
  double visible_count = 0.0;   // frames
  double scale = 1.0;           // pixels per frame
  int width = 0;                // the strip's width in pixels

  // The x of frame f.
  [[nodiscard]] int X(double f) const;
  // The frame at x, a real number.
  [[nodiscard]] double F(double x) const;
  // The frame under the pointer at x: F(x) rounded, halves to even.
  [[nodiscard]] int FrameAt(double x) const;

 private:
  [[nodiscard]] bool HasRoom() const;
  [[nodiscard]] double FallbackScale() const;
};

struct NavigatorMapping {
  double length = 0.0;  // the composition's frame count
  int width = 0;        // the navigator's width in pixels

  [[nodiscard]] int N(double f) const;
  [[nodiscard]] double M(double x) const;
};

}  // namespace trackline
