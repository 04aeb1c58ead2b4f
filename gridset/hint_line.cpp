#include "gridset/internal/hint_line.h"

#include <vector>

#include "platform/gdi/text.h"
#include "platform/ui/sys_color.h"

namespace gridset {
namespace {

// Greedy wrapping: as many words on a line as fit in `width`; a word wider than that stands
// alone.
std::vector<std::string> wrap(const gdi::device_context& dc, const std::string& text, int width) {
  std::vector<std::string> lines;
  std::string line;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = text.find(' ', at);
    const std::string word = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
    at = end == std::string::npos ? text.size() : end + 1;
    const std::string longer = line.empty() ? word : line + " " + word;
    if (!line.empty() && gdi::GetTextExtentPoint32(dc, longer).cx > width) {
      lines.push_back(line);
      line = word;
    } else {
      line = longer;
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

}  // namespace

void HintLine::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  Invalidate();
}

void HintLine::OnPaint(gdi::device_context& dc, const gdi::rect&) {
  const gdi::size s = GetSize();
  gdi::FillSolidRect(dc, {0, 0, s.cx, s.cy}, ui::GetSysColor(ui::COLOR_BTNFACE));
  gdi::FillSolidRect(dc, {0, 0, s.cx, 1}, ui::GetSysColor(ui::COLOR_BTNSHADOW));
  gdi::SetTextColor(dc, ui::GetSysColor(ui::COLOR_BTNTEXT));
  gdi::SetBkMode(dc, gdi::TRANSPARENT);
  const int line_height = gdi::GetTextExtentPoint32(dc, "Ag").cy;
  int y = 2;
  for (const std::string& line : wrap(dc, text_, s.cx - 4)) {
    gdi::DrawText(dc, line, {2, y, s.cx - 2, y + line_height}, gdi::DT_LEFT | gdi::DT_TOP | gdi::DT_SINGLELINE);
    y += line_height;
  }
}

}  // namespace gridset
