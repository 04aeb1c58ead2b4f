#include "app/gridset_panel.h"

#include "platform/ui/window.h"

GridsetPanel::GridsetPanel(MainFrame* owner) : Panel(owner), font_(TinyFont(-10)), editor_(CreatePropertyEditor()) {
  SetTitle("Property Editor");
  SetFont(font_);
  editor_->SetFont(font_);
}

GridsetPanel::~GridsetPanel() {
  editor_->Shutdown();
  FreePropertyEditor(editor_);
}

void GridsetPanel::Edit(EditableObject* object, const std::string& title) {
  SetTitle(title);
  editor_->SetObject(object);
}

gdi::rect GridsetPanel::content() const {
  const gdi::point o = GetOrigin();
  const gdi::size s = GetSize();
  return {o.x, o.y + caption_height, o.x + s.cx, o.y + s.cy};
}

void GridsetPanel::Place() {
  if (window_ == nullptr) return;
  editor_->Place(content());
  placed_ = true;
}

void GridsetPanel::OnBoundsChanged() {
  Panel::OnBoundsChanged();
  placed_ = false;
}

// The tree's events about the host window: the editor's window is made with the frame's, and
// follows the panel's place (once per placement cycle) and its visibility.
bool GridsetPanel::HandleEvent(MyFC::Event& event) {
  switch (event.kind) {
    case MyFC::EventKind::window_create:
      if (ui::Window* host = GetHostWindow(); host != nullptr && window_ == nullptr && editor_->Open(*host, content())) {
        window_ = host->children().back();
        placed_ = true;
        window_->ShowWindow(IsShown());
      }
      break;
    case MyFC::EventKind::window_destroy:
      window_ = nullptr;
      placed_ = false;
      break;
    case MyFC::EventKind::window_bounds:
      if (!static_cast<const MyFC::WindowBoundsEvent&>(event).place)
        placed_ = false;
      else if (!placed_)
        Place();
      break;
    case MyFC::EventKind::visibility:
      if (window_ != nullptr) window_->ShowWindow(IsShown());
      break;
    default:
      break;
  }
  return Panel::HandleEvent(event);
}
