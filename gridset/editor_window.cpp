#include "gridset/internal/editor_window.h"

#include <algorithm>
#include <utility>

#include "platform/ui/scroll_bar.h"
#include "platform/ui/sys_color.h"
#include "widgets/property_widget.h"

namespace gridset {
namespace {

// The message by which a rebuild asked for inside a handler runs after it.
constexpr unsigned WM_REBUILD = ui::WM_APP + 1;

}  // namespace

void EditorWindow::RowList::OnPaint(gdi::device_context& dc, const gdi::rect&) {
  const gdi::size s = GetSize();
  gdi::FillSolidRect(dc, {0, 0, s.cx, s.cy}, ui::GetSysColor(ui::COLOR_WINDOW));
}

EditorWindow::EditorWindow() {
  AddChild(&list_);
  AddChild(&hint_);  // added last: drawn over a row cut off at the bottom, and hit first there
}

EditorWindow::~EditorWindow() { DestroyRows(); }

bool EditorWindow::Open(ui::Window& parent, const gdi::rect& where) { return Create(&parent, where); }

void EditorWindow::Place(const gdi::rect& where) { MoveWindow(where); }

void EditorWindow::SetFont(const gdi::font& font) {
  font_ = font;
  CustomWindow::SetFont(font);
  for (Row& row : rows_)
    if (row.control != nullptr) row.control->SetFont(&*font_);
}

void EditorWindow::SetObject(EditableObject* object) {
  DestroyRows();
  object_ = object;
  objects_.clear();
  if (object != nullptr) objects_.push_back(object);
  selected_.reset();
  scroll_ = 0;
  BuildRows();
}

void EditorWindow::Refresh() {
  for (Row& row : rows_) {
    if (row.control == nullptr) continue;
    row.control->Refresh();
    row.spec.property->UpdateControl(objects_, row.control);
  }
  ShowHint();
  Invalidate();
}

// A control's handler may be what asks (a changed parameter changes which rows apply): its
// control must live until the handler has returned.
void EditorWindow::Rebuild() {
  if (!exists()) {
    DestroyRows();
    BuildRows();
    return;
  }
  if (rebuild_posted_) return;
  rebuild_posted_ = PostMessage(WM_REBUILD);
}

ui::LRESULT EditorWindow::OnAppMessage(unsigned message, ui::WPARAM wParam, ui::LPARAM lParam) {
  if (message != WM_REBUILD) return CustomWindow::OnAppMessage(message, wParam, lParam);
  if (!rebuild_posted_) return 0;  // the rows were made again meanwhile
  const std::string selected = selected_ ? rows_[*selected_].spec.name : std::string();
  const int depth = selected_ ? rows_[*selected_].spec.depth : 0;
  DestroyRows();
  BuildRows();
  for (std::size_t i = 0; i < rows_.size() && !selected.empty(); ++i)
    if (rows_[i].spec.name == selected && rows_[i].spec.depth == depth) Select(i);
  return 0;
}

void EditorWindow::Shutdown() {
  DestroyRows();
  object_ = nullptr;
  objects_.clear();
}

void EditorWindow::BuildRows() {
  if (object_ != nullptr) {
    for (RowSpec& spec : CollectRows(*object_)) {
      Row& row = rows_.emplace_back();
      row.spec = std::move(spec);
      const std::size_t index = rows_.size() - 1;
      row.widget = std::make_unique<RowWidget>(row.spec.name, row.spec.depth, row.spec.heading,
                                               [this, index] { Select(index); });
      list_.AddChild(row.widget.get());
      row.control = row.spec.property->CreateControl(objects_);
      if (row.control == nullptr) continue;
      // Every control of the program is a framework widget; the model gives it as its interface.
      row.widget->SetControl(&static_cast<MyFC::PropertyWidget*>(row.control)->GetWidget());
      if (font_) row.control->SetFont(&*font_);
      row.spec.property->UpdateControl(objects_, row.control);
    }
  }
  Layout();
  ShowHint();
  Invalidate();
}

void EditorWindow::DestroyRows() {
  rebuild_posted_ = false;
  selected_.reset();
  for (Row& row : rows_)
    if (row.control != nullptr) row.spec.property->DestroyControl(std::exchange(row.control, nullptr));
  rows_.clear();
  hint_.SetText({});
  Invalidate();
}

void EditorWindow::Select(std::size_t row) {
  if (selected_ == row) return;
  if (selected_) rows_[*selected_].widget->SetSelected(false);
  selected_ = row;
  rows_[row].widget->SetSelected(true);
  ShowHint();
}

void EditorWindow::ShowHint() {
  hint_.SetText(selected_ ? rows_[*selected_].spec.property->Hint(objects_) : std::string());
}

int EditorWindow::ListHeight() const { return std::max(0, GetClientRect().height() - hint_height); }

// Showing or hiding the scroll bar changes the client width and lays out again from inside;
// the rows are placed after it, with the width that holds then.
void EditorWindow::Layout() {
  if (!exists()) return;
  const int content = static_cast<int>(rows_.size()) * row_height;
  scroll_ = std::clamp(scroll_, 0, std::max(0, content - ListHeight()));
  ui::SCROLLINFO info;
  info.fMask = ui::SIF_RANGE | ui::SIF_PAGE | ui::SIF_POS;
  info.nMax = content - 1;
  info.nPage = static_cast<unsigned>(ListHeight());
  info.nPos = scroll_;
  ui::SetScrollInfo(*this, ui::SB_VERT, info);
  const gdi::rect client = GetClientRect();
  const int list_height = ListHeight();
  list_.SetBounds({0, 0, client.width(), list_height});
  hint_.SetBounds({0, list_height, client.width(), client.height()});
  const int split = Split(client.width());
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    const int top = static_cast<int>(i) * row_height - scroll_;
    rows_[i].widget->SetBounds({0, top, client.width(), top + row_height});
    rows_[i].widget->SetSplit(split);
  }
}

// Half the width, moved right as far as the widest name needs, while the values keep at least a
// third of the width: a clipped name cannot be read at all, a narrower value column still can.
int EditorWindow::Split(int width) const {
  int widest = 0;
  for (const Row& row : rows_) widest = std::max(widest, row.widget->NameWidth());
  return std::min(std::max(width / 2, widest), width - width / 3);
}

void EditorWindow::OnVScroll(unsigned code, int position, ui::Window* bar) {
  if (bar != nullptr) return CustomWindow::OnVScroll(code, position, bar);
  const int page = ListHeight();
  switch (code) {
    case ui::SB_LINEUP: return ScrollTo(scroll_ - row_height);
    case ui::SB_LINEDOWN: return ScrollTo(scroll_ + row_height);
    case ui::SB_PAGEUP: return ScrollTo(scroll_ - page);
    case ui::SB_PAGEDOWN: return ScrollTo(scroll_ + page);
    case ui::SB_THUMBTRACK:
    case ui::SB_THUMBPOSITION: return ScrollTo(position);
    case ui::SB_TOP: return ScrollTo(0);
    case ui::SB_BOTTOM: return ScrollTo(static_cast<int>(rows_.size()) * row_height);
    default: return;
  }
}

void EditorWindow::ScrollTo(int y) {
  if (y == scroll_) return;
  scroll_ = y;
  Layout();
  Invalidate();
}

}  // namespace gridset
