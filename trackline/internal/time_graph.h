#pragma once
// The graph area under the ruler: the overlay row at its top and one row per segment below,
// scrolled by the trackline's vertical offset. The graph paints the rows' background and the
// time markers, keeps a row object for each segment, and shows the insertion line while a row
// is dragged to a new place in the segment order.
#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "model/types/tw_overlay.h"
#include "trackline/internal/segment_control.h"
#include "widgets/container.h"
#include "widgets/glyph.h"

namespace trackline {

class TWTrackline;

// Row geometry in graph coordinates: the overlay row takes y = 0 to 13, segment row i starts at
// 20 + 14 i less the vertical offset, and the rows' band from y = 18 down is clipped.
inline constexpr int kRowHeight = 14;
inline constexpr int kFirstRowTop = 20;
inline constexpr int kRowsBandTop = 18;

// The pictures the rows draw with.
struct RowPictures {
  MyFC::SysColorGlyph start_bracket;
  MyFC::SysColorGlyph end_bracket;
  MyFC::SysColorGlyph key;
  MyFC::SysColorGlyph key_edited;
  MyFC::SysColorGlyph key_queued;
  std::shared_ptr<const gdi::surface> dark_orange;
  std::shared_ptr<const gdi::surface> light_orange;
  std::shared_ptr<const gdi::surface> dark_blue;
  std::shared_ptr<const gdi::surface> light_blue;
};

class TimeGraph final : public MyFC::Container {
 public:
  explicit TimeGraph(TWTrackline& owner);

  [[nodiscard]] gdi::rect GetBounds() const override;
  [[nodiscard]] std::string GetToolTipText() const override { return "Time Graph"; }
  void Draw(gdi::device_context& dc, const gdi::rect& clip) override;
  void OnLeftDown(unsigned flags, gdi::point p) override;

  // The overlay row, drawn above the segment rows and never clipped to their band.
  void AddOverlayRow(MyFC::Control* row);
  // Binds row i to segment i; rows past the segments stay, unbound.
  void Refresh();
  // Unbinds every row, each taking its listener off its segment.
  void Release();
  [[nodiscard]] const std::vector<std::unique_ptr<SegmentControl>>& rows() const { return rows_; }

  // The insertion line of a row drag, drawn by NOT-XOR straight on the window.
  void ShowDropLine();
  void HideDropLine();
  void SetDropIndex(int k);
  void EnableDropLine(bool enabled, int dragged_row);
  [[nodiscard]] int drop_index() const { return drop_index_; }
  [[nodiscard]] const RowPictures& pictures() const { return pictures_; }

 private:
  static constexpr int kNoLine = INT_MAX;

  [[nodiscard]] int SegmentCount() const;
  [[nodiscard]] int DropLineY(int k) const;
  [[nodiscard]] gdi::rect RowsBand() const;
  void DrawDropLine(gdi::device_context& dc, int y);
  void DrawDropLineOnWindow(int y);
  void PaintBackground(gdi::device_context& dc, int first_row, int last_row);
  void PaintSelected(gdi::device_context& dc, const gdi::rect& row, const gdi::rect& band, const gdi::rect& column);
  void PaintRows(gdi::device_context& dc, const gdi::rect& clip, int first_row, int last_row);
  void PaintTimeLines(gdi::device_context& dc);

  TWTrackline* owner_;
  RowPictures pictures_;
  MyFC::Control* overlay_row_ = nullptr;
  std::vector<std::unique_ptr<SegmentControl>> rows_;
  int dragged_row_ = -1;
  int drop_index_ = -1;
  int drop_line_y_ = kNoLine;
  bool drop_line_drawn_ = false;  // a line is on the window now
  bool drop_line_enabled_ = false;
};

}  // namespace trackline
