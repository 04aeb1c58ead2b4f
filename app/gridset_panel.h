#pragma once
// The right bar's filling panel: the property editor of the Gridset library below the caption.
// The editor's window is a native child of the frame, so it is placed, shown and hidden with
// the panel whenever the tree says it moved or its visibility may have changed.
#include <string>

#include "app/panel.h"
#include "gridset/property_editor.h"

class GridsetPanel final : public Panel {
 public:
  explicit GridsetPanel(MainFrame* owner);
  ~GridsetPanel() override;
  GridsetPanel(const GridsetPanel&) = delete;
  GridsetPanel& operator=(const GridsetPanel&) = delete;

  [[nodiscard]] gdi::size GetDefaultSize() const override { return {100, 100}; }
  [[nodiscard]] PropertyEditor& editor() const { return *editor_; }
  // The editor's window once the frame's window exists, else null.
  [[nodiscard]] ui::Window* editor_window() const { return window_; }

  // Shows the object (null for none) under the title.
  void Edit(EditableObject* object, const std::string& title);
  bool HandleEvent(MyFC::Event& event) override;
  void OnBoundsChanged() override;

 private:
  // Below the caption, in the frame's client coordinates.
  [[nodiscard]] gdi::rect content() const;
  void Place();

  gdi::font font_;
  PropertyEditor* editor_;
  ui::Window* window_ = nullptr;
  bool placed_ = false;
};
