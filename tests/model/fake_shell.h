#pragma once
// A document shell for tests: records every call in order, answers from a script, and waits by
// serving the test's main window by hand. Install it with an installer below, which hands the
// document the fake made last.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/document_shell.h"
#include "model/types/affine.h"

namespace test {

class fake_main_window;
class headless_editor;

class fake_shell : public DocumentShell {
 public:
  // Without a main window, a wait whose condition does not hold at once fails.
  explicit fake_shell(fake_main_window* window = nullptr) : window_(window) {}

  // Every call, queries included, in order: "Name" or "Name(arguments)", with flags as true or
  // false, objects by their Name, segments and masks by address, lists joined by '|'.
  std::vector<std::string> calls;
  // Calls whose text starts with `prefix`.
  std::vector<std::string> calls_starting(const std::string& prefix) const;
  // Drops the record, keeping the state.
  void forget_calls() { calls.clear(); }

  // State kept from the calls.
  std::vector<std::string> undo_watch;
  std::vector<std::string> redo_watch;
  std::vector<std::string> operation_stack;
  EditableObject* edited_object = nullptr;
  std::string panel_title;
  // A rebuild was asked for and is waiting for the current event to return.
  bool rebuild_pending = false;
  TWSegment* mask_edited = nullptr;

  // Scripted answers.
  const img::bitmask* shown_mask = nullptr;
  types::basic_affine<double> shown_mask_transformation;
  int interpolation = 0;
  Alignment overlay_alignment = Alignment::TopLeft;
  AlphaInterpretation overlay_alpha = AlphaInterpretation::Premultiplied;
  // Runs inside the mask-editing calls after the session changed (a test notifies the segment's
  // listener here as the real session does).
  std::function<void(TWSegment*)> on_mask_session;
  // Runs when a rebuild is asked for, at the time of the request.
  std::function<void()> on_rebuild;
  // Runs when a wait begins, before anything is served.
  std::function<void()> on_wait;
  // Run after the call is recorded: a real view behind the fake.
  std::function<void(const img::bitmask&)> on_forget_mask;
  std::function<void()> on_stop_composing;

  // The property editor that the panel calls shows the object; a rebuild runs only in
  // run_deferred, as the real shell runs it after the event.
  void attach_editor(headless_editor* editor) { editor_ = editor; }
  void run_deferred();

  void UpdateTitle() override;
  void EnableProjectMenus(bool enable) override;
  void UpdateUndoWatch(const std::vector<std::string>& items) override;
  void UpdateRedoWatch(const std::vector<std::string>& items) override;
  void ShowMainWindow() override;
  void PushOperation(const std::string& name) override;
  void PopOperation() override;
  void EditProperties(EditableObject* object, const std::string& title) override;
  void RefreshPropertyEditor() override;
  void RebuildPropertyEditor() override;
  void UpdateFrame(bool force_repaint) override;
  void StopPlayback() override;
  void SetImageSize(float width, float height) override;
  const img::bitmask* GetMaskForFrame(int frame, types::basic_affine<double>& transformation) override;
  void ForgetMask(const img::bitmask& mask) override;
  int DisplayInterpolation() override;
  void StopComposing() override;
  void SegmentProcessingEnded(TWSegment& segment) override;
  void SegmentFrameComputed(TWSegment& segment, int frame) override;
  TWSegment* EditedSegment() override;
  void BeginMaskEditing(TWSegment& segment) override;
  void EndMaskEditing() override;
  void ReloadMask() override;
  Alignment OverlayAlignment() override;
  AlphaInterpretation OverlayAlpha() override;
  // Serves the main window until `done` holds, blocking between rounds until something is
  // posted or `wake` is signalled. By the seam's contract, what makes `done` hold is posted
  // before `wake` is signalled; so once woken by `wake`, with everything posted served and
  // `done` still false, the wait could never end, and the fake throws std::logic_error instead
  // of hanging. An auto-reset `wake` is taken by the wait that it ends.
  void WaitServingPosts(win32::event& wake, const std::function<bool()>& done) override;

 private:
  fake_main_window* window_;
  headless_editor* editor_ = nullptr;
};

// Makes the document's shells fakes for the lifetime of the installer; `made` is the last one
// (owned by its document).
class fake_shell_installer {
 public:
  explicit fake_shell_installer(fake_main_window* window = nullptr);
  ~fake_shell_installer();
  fake_shell_installer(const fake_shell_installer&) = delete;
  fake_shell_installer& operator=(const fake_shell_installer&) = delete;

  fake_shell* made = nullptr;

 private:
  DocumentShellFactory previous_;
};

}  // namespace test
