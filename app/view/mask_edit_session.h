#pragma once
// The view's one mask-editing session: which segment's key-frame mask is being painted, the
// private copy of that mask that the tools paint into and the view tints with, and the mask
// tools. Each finished stroke or fill goes back to the segment as one undoable change.
#include <string>

#include "app/view/brush_tool.h"
#include "app/view/fill_tool.h"
#include "image/bitmask.h"
#include "platform/gdi/types.h"
#include "platform/ui/accelerator.h"

class TWSegment;
class TWView;

class MaskEditSession {
 public:
  explicit MaskEditSession(TWView& view);

  // Starts editing the segment's mask, ending the editing of another segment first.
  void Begin(TWSegment& segment);
  void End();
  // Writes the copy back to the segment as its "Change Mask" step; `name` says which tool
  // asked ("Brush", "Fill") and goes no further.
  void Commit(const std::string& name);
  // Takes the segment's mask again after it changed elsewhere (undo, redo, import).
  void Reload();
  // Table 189 while a segment is edited.
  bool TranslateAccelerator(const ui::Message& message);
  [[nodiscard]] gdi::size GetFrameSize() const;

  [[nodiscard]] TWSegment* segment() const { return segment_; }
  [[nodiscard]] img::bitmask& mask() { return mask_; }
  [[nodiscard]] const img::bitmask& mask() const { return mask_; }
  [[nodiscard]] CBrushTool& brush() { return brush_; }
  [[nodiscard]] CFillTool& fill() { return fill_; }
  [[nodiscard]] TWView& view() const { return view_; }

 private:
  void CopyFrom(const img::bitmask& source);
  static void NotifyStateChanged(TWSegment& segment);

  TWView& view_;
  TWSegment* segment_ = nullptr;
  img::bitmask mask_{0, 0, 4};
  CBrushTool brush_;
  CFillTool fill_;
  const ui::AcceleratorTable* accelerators_ = nullptr;
  bool busy_ = false;
};
