#include <algorithm>

#include "app/command_ids.h"
#include "app/main_frame.h"
#include "app/render/render_commands.h"
#include "app/render/render_display_state.h"
#include "app/render/render_progress_dlg.h"
#include "app/render/render_target.h"
#include "app/render/render_writers.h"
#include "app/tarnwick.h"
#include "core/path.h"
#include "model/composition_document.h"
#include "platform/ui/application.h"
#include "platform/ui/message_box.h"

namespace {

// The view's settings come back however the frame loop ends; at the end of a rendering that
// went through, they come back before the writers finish, as the user sees them.
class restored_on_exit {
 public:
  explicit restored_on_exit(RenderDisplayState& state) : state_(state) {}
  ~restored_on_exit() { Restore(); }
  restored_on_exit(const restored_on_exit&) = delete;
  restored_on_exit& operator=(const restored_on_exit&) = delete;
  void Restore() {
    if (restored_) return;
    restored_ = true;
    state_.Restore();
  }

 private:
  RenderDisplayState& state_;
  bool restored_ = false;
};

// Tells a failure of the writers from one before them: a frame the view could not compose leaves
// the writers sound, so what they hold so far is completed; a writer that failed is not asked
// to go on, and its destruction drops what it could not complete.
class writer_guard : public ImageWriter {
 public:
  explicit writer_guard(ImageWriter& writers) : writers_(writers) {}
  void Write(const img::image<img::bgra>& frame) override {
    failed_ = true;
    writers_.Write(frame);
    failed_ = false;
  }
  void Finish() override { writers_.Finish(); }
  // Hands the shown frame over; when the view could not compose it, completes the writers
  // before the failure goes on. A completion that fails then too leaves the view's failure
  // as the one reported.
  void WriteShownFrame(TWView& view) {
    try {
      view.WriteShownFrame(*this);
    } catch (...) {
      if (!failed_) FinishQuietly();
      throw;
    }
  }

 private:
  void FinishQuietly() noexcept {
    try {
      writers_.Finish();
    } catch (...) {  // the view's failure is the one the user is told
    }
  }

  ImageWriter& writers_;
  bool failed_ = false;
};

std::string proposed_name(const CompositionDocument& document) {
  const int last = document.FrameCount() - 1;
  return file_base_name(document.FrameFiles()[static_cast<std::size_t>(std::clamp(document.WorkArea().first, 0, last))]);
}

}  // namespace

void AddRenderCommands(Tarnwick& app) {
  app.commands().On(ID_RENDER_COMPOSITION, [&app] { app.Render(false); });
  app.commands().On(ID_RENDER_OVERLAY, [&app] { app.Render(true); });
  app.commands().OnUpdate(ID_RENDER_COMPOSITION, [&app](ui::CmdUI& ui) { ui.Enable(HasFrames(app)); });
  app.commands().OnUpdate(ID_RENDER_OVERLAY, [&app](ui::CmdUI& ui) {
    ui.Enable(HasFrames(app) && !app.document()->Overlay().IsEmpty());
  });
}

// A failure leaves "rendering" on the operation stack, so that the error box names it.
void Tarnwick::Render(bool overlay_only) {
  CompositionDocument& document = *document_;
  if (document.RenderRangeHitsProcessing() &&
      ui::MessageBox("Rendering range intersect segments that are being processed.\nRendering results may omit data "
                     "of these segments. Proceed?",
                     ui::BoxButtons::ok_cancel, ui::BoxIcon::warning) != ui::IDOK)
    return;
  const auto target = ChooseRenderTarget(proposed_name(document), preferences_.rendering_format, render_filter_);
  if (!target) return;
  document.EndMaskEditing();
  TWView& view = GetMainFrame()->view();
  view.SetPlayMode(TWView::Stopped);
  operations_.Push("rendering");
  std::unique_ptr<ImageWriter> writer = BuildRenderWriters(*this, *target);
  if (!writer) {
    operations_.Pop();
    return;
  }
  RenderDisplayState state(view, document);
  state.Enter(overlay_only);
  restored_on_exit restoring(state);
  const Span area = document.WorkArea();
  auto progress = std::make_unique<RenderProgressDlg>(area.last - area.first);
  writer_guard guarded(*writer);
  for (int frame = area.first; frame < area.last; ++frame) {
    document.CompositionInterface().SetShownFrame(frame);
    guarded.WriteShownFrame(view);
    progress->SetDone(progress->done() + 1);
    // What the user did while the frame was under way, the progress painted: a stop comes
    // before the next frame is composed.
    ui::PumpPending();
    if (progress->Cancelled()) {
      // The frames so far are kept: the file is completed before the user is told.
      writer->Finish();
      ui::MessageBox("Rendering interrupted by user.", ui::BoxButtons::ok, ui::BoxIcon::warning);
      operations_.Pop();
      return;
    }
  }
  progress.reset();
  restoring.Restore();
  writer->Finish();
  operations_.Pop();
  writer.reset();
  ui::MessageBox("Rendering completed successfully.", ui::BoxButtons::ok, ui::BoxIcon::information);
}
