#include "tests/model/fake_shell.h"

#include <sstream>
#include <stdexcept>

#include "model/serving_wait.h"
#include "tests/model/fake_main_window.h"
#include "tests/model/headless_editor.h"

namespace test {

namespace {

std::string Joined(const std::vector<std::string>& items) {
  std::string out;
  for (const std::string& item : items) out += (out.empty() ? "" : "|") + item;
  return out;
}

const char* Flag(bool value) { return value ? "true" : "false"; }

std::string Address(const void* pointer) {
  std::ostringstream out;
  out << pointer;
  return out.str();
}

}  // namespace

std::vector<std::string> fake_shell::calls_starting(const std::string& prefix) const {
  std::vector<std::string> found;
  for (const std::string& call : calls) {
    if (call.compare(0, prefix.size(), prefix) == 0) found.push_back(call);
  }
  return found;
}

void fake_shell::run_deferred() {
  if (!rebuild_pending) return;
  rebuild_pending = false;
  calls.push_back("(deferred rebuild)");
  if (editor_ != nullptr) editor_->rebuild();
}

void fake_shell::UpdateTitle() { calls.push_back("UpdateTitle"); }

void fake_shell::EnableProjectMenus(bool enable) {
  calls.push_back(std::string("EnableProjectMenus(") + Flag(enable) + ")");
}

void fake_shell::UpdateUndoWatch(const std::vector<std::string>& items) {
  calls.push_back("UpdateUndoWatch(" + Joined(items) + ")");
  undo_watch = items;
}

void fake_shell::UpdateRedoWatch(const std::vector<std::string>& items) {
  calls.push_back("UpdateRedoWatch(" + Joined(items) + ")");
  redo_watch = items;
}

void fake_shell::ShowMainWindow() { calls.push_back("ShowMainWindow"); }

void fake_shell::PushOperation(const std::string& name) {
  calls.push_back("PushOperation(" + name + ")");
  operation_stack.push_back(name);
}

void fake_shell::PopOperation() {
  calls.push_back("PopOperation");
  if (operation_stack.empty()) throw std::logic_error("PopOperation on an empty operation stack");
  operation_stack.pop_back();
}

void fake_shell::EditProperties(EditableObject* object, const std::string& title) {
  calls.push_back("EditProperties(" + (object ? object->Name() : std::string("null")) + ", " + title + ")");
  edited_object = object;
  panel_title = title;
  if (editor_ != nullptr) editor_->set_object(object);
}

void fake_shell::RefreshPropertyEditor() {
  calls.push_back("RefreshPropertyEditor");
  if (editor_ != nullptr) editor_->refresh();
}

void fake_shell::RebuildPropertyEditor() {
  calls.push_back("RebuildPropertyEditor");
  rebuild_pending = true;
  if (on_rebuild) on_rebuild();
}

void fake_shell::UpdateFrame(bool force_repaint) {
  calls.push_back(std::string("UpdateFrame(") + Flag(force_repaint) + ")");
}

void fake_shell::StopPlayback() { calls.push_back("StopPlayback"); }

void fake_shell::SetImageSize(float width, float height) {
  std::ostringstream text;
  text << "SetImageSize(" << width << ", " << height << ")";
  calls.push_back(text.str());
}

const img::bitmask* fake_shell::GetMaskForFrame(int frame, types::basic_affine<double>& transformation) {
  calls.push_back("GetMaskForFrame(" + std::to_string(frame) + ")");
  if (shown_mask != nullptr) transformation = shown_mask_transformation;
  return shown_mask;
}

void fake_shell::ForgetMask(const img::bitmask& mask) {
  calls.push_back("ForgetMask(" + Address(&mask) + ")");
  if (on_forget_mask) on_forget_mask(mask);
}

int fake_shell::DisplayInterpolation() {
  calls.push_back("DisplayInterpolation");
  return interpolation;
}

void fake_shell::StopComposing() {
  calls.push_back("StopComposing");
  if (on_stop_composing) on_stop_composing();
}

void fake_shell::SegmentProcessingEnded(TWSegment& segment) {
  calls.push_back("SegmentProcessingEnded(" + Address(&segment) + ")");
}

void fake_shell::SegmentFrameComputed(TWSegment& segment, int frame) {
  calls.push_back("SegmentFrameComputed(" + Address(&segment) + ", " + std::to_string(frame) + ")");
}

TWSegment* fake_shell::EditedSegment() {
  calls.push_back("EditedSegment");
  return mask_edited;
}

void fake_shell::BeginMaskEditing(TWSegment& segment) {
  calls.push_back("BeginMaskEditing(" + Address(&segment) + ")");
  if (mask_edited != nullptr && mask_edited != &segment) EndMaskEditing();
  mask_edited = &segment;
  if (on_mask_session) on_mask_session(&segment);
}

void fake_shell::EndMaskEditing() {
  calls.push_back("EndMaskEditing");
  TWSegment* ended = mask_edited;
  if (ended == nullptr) return;
  mask_edited = nullptr;
  if (on_mask_session) on_mask_session(ended);
}

void fake_shell::ReloadMask() { calls.push_back("ReloadMask"); }

Alignment fake_shell::OverlayAlignment() {
  calls.push_back("OverlayAlignment");
  return overlay_alignment;
}

AlphaInterpretation fake_shell::OverlayAlpha() {
  calls.push_back("OverlayAlpha");
  return overlay_alpha;
}

namespace {

// The test's main window served by hand; without one, nothing can ever be posted.
class fake_posted_work final : public PostedWork {
 public:
  explicit fake_posted_work(fake_main_window* window) : window_(window) {}

  void ServeAll() override {
    if (window_ == nullptr) return;
    for (std::uint64_t seen = ~std::uint64_t{0}; seen != window_->posts();) {
      seen = window_->posts();
      window_->drain();
    }
  }
  Woken Block(win32::event& wake) override {
    if (window_ == nullptr) return Woken::never;
    return win32::wait_for_any({&wake, &window_->post_signal()}, win32::infinite) == 0 ? Woken::by_event
                                                                                       : Woken::by_post;
  }

 private:
  fake_main_window* window_;
};

}  // namespace

void fake_shell::WaitServingPosts(win32::event& wake, const std::function<bool()>& done) {
  calls.push_back("WaitServingPosts");
  if (on_wait) on_wait();
  fake_posted_work work(window_);
  if (!ServePostsUntil(work, wake, done)) {
    throw std::logic_error("the wait can never end: all posted work is served and its condition does not hold");
  }
  calls.push_back("WaitServingPosts done");
}

fake_shell_installer::fake_shell_installer(fake_main_window* window) {
  previous_ = SetDocumentShellFactory([this, window](CompositionDocument&) {
    auto shell = std::make_unique<fake_shell>(window);
    made = shell.get();
    return shell;
  });
}

fake_shell_installer::~fake_shell_installer() { SetDocumentShellFactory(std::move(previous_)); }

}  // namespace test
