#pragma once
// The mask editor's paint bucket: a left click sets, a right click clears the 4-connected region
// of the session's mask copy around the clicked pixel, as one undoable change of the mask.
#include "app/view/tool.h"
#include "image/bitmask.h"

class MaskEditSession;

class CFillTool final : public Tool {
 public:
  explicit CFillTool(MaskEditSession& session) : session_(session) {}

  void OnLButtonDown(unsigned /*flags*/, int x, int y) override { Click(x, y, true); }
  void OnRButtonDown(unsigned /*flags*/, int x, int y) override { Click(x, y, false); }
  bool OnSetCursor(ui::Window* window, unsigned hit_test, unsigned message) override;

  // Gives the region of (x, y) whose bits differ from `value` that value.
  static void Fill(img::bitmask& mask, int x, int y, bool value);

 private:
  void Click(int x, int y, bool value);

  MaskEditSession& session_;
};
