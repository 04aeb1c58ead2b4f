#pragma once
// What the document asks of the window side, served by the main frame and the application.
#include "app/main_frame.h"
#include "app/resources/menu_places.h"
#include "app/view/mask_edit_session.h"
#include "model/document_shell.h"

class Tarnwick;

class FrameShell final : public DocumentShell {
 public:
  // `window_made` runs once the main window exists, so that work posted before it runs then.
  FrameShell(CompositionDocument& document, Tarnwick& application, std::function<void()> window_made);

  [[nodiscard]] MainFrame& frame() { return frame_; }

  void UpdateTitle() override { frame_.UpdateTitle(); }
  void EnableProjectMenus(bool enable) override;
  void UpdateUndoWatch(const std::vector<std::string>& items) override;
  void UpdateRedoWatch(const std::vector<std::string>& items) override;
  // Creates the window the first time: the document asks once its members exist.
  void ShowMainWindow() override;
  void PushOperation(const std::string& name) override;
  void PopOperation() override;

  void EditProperties(EditableObject* object, const std::string& title) override;
  void RefreshPropertyEditor() override { frame_.property_panel().editor().Refresh(); }
  void RebuildPropertyEditor() override { frame_.property_panel().editor().Rebuild(); }

  void UpdateFrame(bool force_repaint) override { frame_.view().UpdateFrame(force_repaint); }
  void StopPlayback() override { frame_.view().SetPlayMode(TWView::Stopped); }
  void SetImageSize(float width, float height) override { frame_.view().SetImageSize(width, height); }
  const img::bitmask* GetMaskForFrame(int frame, types::basic_affine<double>& transformation) override {
    return frame_.view().GetMaskForFrame(frame, transformation, false);
  }
  void ForgetMask(const img::bitmask& mask) override { frame_.view().ForgetMask(&mask); }
  int DisplayInterpolation() override { return frame_.view().Style().Interpolation; }
  void StopComposing() override { frame_.view().StopComposing(); }
  // The view's following of tracked segments.
  void SegmentProcessingEnded(TWSegment& segment) override;
  void SegmentFrameComputed(TWSegment& segment, int frame) override;

  TWSegment* EditedSegment() override { return frame_.view().session().segment(); }
  void BeginMaskEditing(TWSegment& segment) override { frame_.view().session().Begin(segment); }
  void EndMaskEditing() override { frame_.view().session().End(); }
  void ReloadMask() override { frame_.view().session().Reload(); }

  Alignment OverlayAlignment() override;
  AlphaInterpretation OverlayAlpha() override;
  // The main window disabled behind the waiting dialog while posted work runs, until `done` holds.
  void WaitServingPosts(win32::event& wake, const std::function<bool()>& done) override;

 private:
  void UpdateWatch(const app::MenuPlace& place, const std::vector<std::string>& items);
  Tarnwick& application_;
  std::function<void()> window_made_;
  MainFrame frame_;
};
