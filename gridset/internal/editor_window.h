#pragma once
// The editor: a child window that is the root of its own control tree, holding the list of rows
// above the hint line and, when the rows do not fit, the window's vertical scroll bar.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gridset/internal/editor_rows.h"
#include "gridset/internal/hint_line.h"
#include "gridset/internal/row_widget.h"
#include "gridset/property_editor.h"
#include "platform/ui/window.h"
#include "widgets/custom_window.h"

namespace gridset {

class EditorWindow final : public PropertyEditor, public MyFC::CustomWindow<ui::ChildWindow> {
 public:
  EditorWindow();
  ~EditorWindow() override;

  bool Open(ui::Window& parent, const gdi::rect& where) override;
  void Place(const gdi::rect& where) override;
  void SetFont(const gdi::font& font) override;
  void SetObject(EditableObject* object) override;
  void Refresh() override;
  void Rebuild() override;
  void Shutdown() override;

  void Layout() override;

  static constexpr int row_height = 16;
  static constexpr int hint_height = 30;

 protected:
  void OnVScroll(unsigned code, int position, ui::Window* bar) override;
  ui::LRESULT OnAppMessage(unsigned message, ui::WPARAM wParam, ui::LPARAM lParam) override;

 private:
  // The rows' area: the window colour below the last row.
  struct RowList final : MyFC::Widget, MyFC::Container {
    void OnPaint(gdi::device_context& dc, const gdi::rect& clip) override;
  };

  struct Row {
    RowSpec spec;
    PropertyControl* control = nullptr;  // destroyed through spec.property
    std::unique_ptr<RowWidget> widget;
  };

  void BuildRows();
  void DestroyRows();
  void Select(std::size_t row);
  void ShowHint();
  void ScrollTo(int y);
  [[nodiscard]] int ListHeight() const;
  [[nodiscard]] int Split(int width) const;

  EditableObject* object_ = nullptr;
  ObjectList objects_;
  std::vector<Row> rows_;
  std::optional<std::size_t> selected_;
  std::optional<gdi::font> font_;
  bool rebuild_posted_ = false;
  int scroll_ = 0;  // pixels of the rows above the top
  RowList list_;
  HintLine hint_;
};

}  // namespace gridset
