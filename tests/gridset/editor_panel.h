#pragma once
// A panel of a host's control tree that holds the property editor below a 12-pixel caption, at
// (0, 12) to its own width and height, placed again whenever the panel's bounds change. It
// gives the editor the panels' font.
#include "gridset/property_editor.h"
#include "platform/gdi/objects.h"
#include "platform/ui/window.h"
#include "widgets/widget.h"

namespace gridset_testing {

class editor_panel final : public MyFC::Widget {
 public:
  editor_panel() : editor_(CreatePropertyEditor()) {
    gdi::logfont description;
    description.lfHeight = -10;
    description.lfFaceName = "TinyFont";
    editor_->SetFont(gdi::CreateFontIndirect(description));
  }
  ~editor_panel() override {
    editor_->Shutdown();
    FreePropertyEditor(editor_);
  }
  editor_panel(const editor_panel&) = delete;
  editor_panel& operator=(const editor_panel&) = delete;

  [[nodiscard]] PropertyEditor& editor() const { return *editor_; }
  // The editor's child window, once the host window exists.
  [[nodiscard]] ui::Window* window() const { return window_; }

  bool HandleEvent(MyFC::Event& event) override {
    if (event.kind == MyFC::EventKind::window_create && GetHostWindow() != nullptr &&
        editor_->Open(*GetHostWindow(), content()))
      window_ = GetHostWindow()->children().back();
    return Widget::HandleEvent(event);
  }
  void OnBoundsChanged() override {
    Widget::OnBoundsChanged();
    if (window_ != nullptr) editor_->Place(content());
  }

 private:
  // Below the caption, in the host window's client coordinates.
  [[nodiscard]] gdi::rect content() const {
    const gdi::point o = GetOrigin();
    const gdi::size s = GetSize();
    return {o.x, o.y + 12, o.x + s.cx, o.y + s.cy};
  }

  PropertyEditor* editor_;
  ui::Window* window_ = nullptr;
};

}  // namespace gridset_testing
