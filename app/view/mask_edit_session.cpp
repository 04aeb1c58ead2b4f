#include "app/view/mask_edit_session.h"

#include <algorithm>
#include <cstring>

#include "app/resources/app_resources.h"
#include "app/view/tw_view.h"
#include "model/composition_document.h"
#include "model/tw_segment.h"
#include "platform/ui/application.h"

MaskEditSession::MaskEditSession(TWView& view)
    : view_(view), brush_(*this), fill_(*this), accelerators_(app::AppResources().LoadAccelerators(app::IDR_MASK_EDITING)) {}

void MaskEditSession::Begin(TWSegment& segment) {
  if (segment_ != nullptr && segment_ != &segment) End();
  segment_ = &segment;
  CopyFrom(segment.Mask());
  view_.SetEditMode(TWView::MaskEditing);
  view_.SetTool(&brush_);
  NotifyStateChanged(segment);
}

// The tool goes while the segment is still known, so that a stroke under way when editing ends
// is committed rather than lost.
void MaskEditSession::End() {
  if (segment_ == nullptr) return;
  view_.SetTool(nullptr);
  TWSegment& former = *segment_;
  segment_ = nullptr;
  view_.SetEditMode(TWView::Preview);
  NotifyStateChanged(former);
}

void MaskEditSession::Commit(const std::string& /*name*/) {
  if (segment_ == nullptr) return;
  // Cleared however the step ends, so that a failed commit does not block later reloads.
  struct busy_scope {
    bool& flag;
    explicit busy_scope(bool& f) : flag(f) { flag = true; }
    ~busy_scope() { flag = false; }
  } busy(busy_);
  segment_->Interface().SetMask(mask_);
}

void MaskEditSession::Reload() {
  if (segment_ == nullptr || busy_) return;
  CopyFrom(segment_->Mask());
  view_.RefreshFrame();
}

// As the main window's own table, none while the window is disabled: the keys belong to the
// modal dialog or box above it.
bool MaskEditSession::TranslateAccelerator(const ui::Message& message) {
  if (accelerators_ == nullptr || segment_ == nullptr) return false;
  ui::Window* main = ui::FromId(ui::MainWindowId());
  return main != nullptr && main->IsWindowEnabled() && ui::TranslateAccelerator(*main, *accelerators_, message);
}

gdi::size MaskEditSession::GetFrameSize() const {
  const FrameSize size = view_.document().FrameSize();
  return {size.width, size.height};
}

// One block when both buffers are laid out alike, else row by row: the source may be padded to
// another alignment or stored bottom-up.
void MaskEditSession::CopyFrom(const img::bitmask& source) {
  if (&source == &mask_) return;
  mask_.resize(source.width, source.height, 4);
  if (mask_.stride == source.stride && mask_.top_down == source.top_down) {
    if (mask_.size > 0) std::memcpy(mask_.data, source.data, static_cast<std::size_t>(mask_.size));
    return;
  }
  const auto row_bytes = static_cast<std::size_t>(img::bitmask::row_bytes(source.width));
  for (std::uint32_t y = 0; y < source.height; ++y) std::copy_n(source.rows[y], row_bytes, mask_.rows[y]);
}

void MaskEditSession::NotifyStateChanged(TWSegment& segment) {
  segment.Interface().Notify(&TW::Segment::EventListener::StateChanged);
}
