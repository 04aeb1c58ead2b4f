// What the pipe server's thread asks of the application, and the messages it sends the plug-in.
// The document belongs to the user-interface thread, which publishes the little the queries need.
#include "app/tarnwick.h"
#include "model/composition_document.h"
#include "model/segment_processor.h"
#include "platform/ui/application.h"

bool Tarnwick::CanLoadUnderlay() const { return !IsProcessing() && ui::IsWindowEnabled(ui::MainWindowId()); }

bool Tarnwick::CanLoadOverlay() const {
  return published_frames_.load() > 0 && ui::IsWindowEnabled(ui::MainWindowId());
}

bool Tarnwick::IsOverlayEmpty() const { return published_overlay_empty_.load(); }

bool Tarnwick::IsCompositionEmpty() const { return published_frames_.load() == 0; }

void Tarnwick::PublishState() {
  published_frames_ = document_ ? document_->FrameCount() : 0;
  const Span range = document_ ? document_->Overlay().ActiveRange() : Span{};
  published_overlay_empty_ = range.last - range.first <= 0;
}

bool Tarnwick::OnIdle(long count) {
  PublishState();
  return ui::Application::OnIdle(count);
}

void Tarnwick::BuildTransformationsMessage(Message& message) { document_->Overlay().MakeTransformationsMessage(message); }

void Tarnwick::BuildProjectMessage(Message& message) { document_->MakeProjectMessage(message); }
