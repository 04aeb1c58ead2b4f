#include "model/composition_document.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <stdexcept>
#include <utility>

#include "compositor/image_cache.h"
#include "image/image_sequence.h"
#include "interchange/ae5_keyframe_data.h"
#include "core/number_text.h"
#include "core/path.h"
#include "interchange/export_model_choice.h"
#include "interchange/message.h"
#include "interchange/project_document.h"
#include "interchange/project_payload.h"
#include "interchange/transformations_payload.h"
#include "model/internal/project_file.h"
#include "xml/weave.h"

namespace {

CompositionDocument*& Installed() {
  static CompositionDocument* document = nullptr;
  return document;
}

// The frame index clamped as the time setters clamp it: a negative one becomes 0, one past the
// end the last frame (-1 when there is none).
int ClampedFrame(int frame, int n) {
  if (frame < 0) return 0;
  return std::min(frame, n - 1);
}

}  // namespace

CompositionDocument* GetDocument() { return Installed(); }
void SetDocument(CompositionDocument* document) { Installed() = document; }

CompositionDocument::CompositionDocument() : shell_(MakeDocumentShell(*this)), undoQueue_(*shell_) {
  ResetSettings();
  undoQueue_.SetLimit(1000);
  defaultParameters_.SetDefaults();
  shell_->ShowMainWindow();
  undoQueue_.UpdateWatchMenus();
  shell_->EnableProjectMenus(false);
}

// Editing ends while the segments and the undo queue still exist: a stroke under way is
// committed to its segment, never to a segment that is gone.
CompositionDocument::~CompositionDocument() {
  EndMaskEditing();
  undoQueue_.Clear();
  DeleteSegments();
}

void CompositionDocument::DeleteSegments() {
  // Each segment's destructor calls the shell while the list still holds the others.
  byId_.clear();
  while (!segments_.empty()) segments_.pop_back();
}

void CompositionDocument::Open(const std::string& path) {
  shell_->PushOperation("opening project");
  xml::weave file;
  // Whatever is refused here leaves the open project as it is.
  ReadProjectDocument(file, path);
  Reset();
  try {
    xml::archive ar(file.root(), true);
    projectPath_ = path;
    SerializeComposition(ar, *this);
  } catch (const std::exception&) {
    Reset();
    throw;
  }
  shell_->UpdateTitle();
  shell_->SetImageSize(static_cast<float>(static_cast<std::uint32_t>(settings_.frameSize.width)),
                       static_cast<float>(static_cast<std::uint32_t>(settings_.frameSize.height)));
  UpdateSegmentMap();
  shell_->UpdateFrame(false);
  compositionInterface_.Notify(&TW::Composition::EventListener::Reset);
  overlay_.Interface().Notify(&TW::Overlay::EventListener::Loaded);
  if (settings_.activeSegment >= 0) {
    settings_.overlaySelected = false;
    EditProperties(&SegmentAt(settings_.activeSegment).Interface());
  } else if (settings_.overlaySelected) {
    EditProperties(&overlay_.Interface());
  } else {
    EditProperties(&compositionInterface_);
  }
  shell_->EnableProjectMenus(true);
  shell_->PopOperation();
}

void CompositionDocument::Save(const std::string& path) {
  shell_->PushOperation("saving project");
  const std::string kept = projectPath_;
  try {
    xml::weave file;
    file.create("Tarnwick");
    xml::archive ar(file.root(), false);
    projectPath_ = path;
    SerializeComposition(ar, *this);
    file.write(path);
  } catch (const std::exception&) {
    projectPath_ = kept;
    throw;
  }
  undoQueue_.SetSavePoint();
  shell_->UpdateTitle();
  shell_->PopOperation();
}

void CompositionDocument::MakeProjectMessage(Message& message) {
  TransformationsPayload motion;
  overlay_.GetTransformations(motion);
  const CompositionSettings& s = settings_;
  ProjectPayload payload(file_base_name(projectPath_), s.frameSize, s.framerate, s.pixelAspect, frameFiles_,
                         overlay_.frameFiles, overlay_.sourceOffset, overlay_.trimming, motion.first,
                         *motion.transforms, overlay_.initialTransform, s.exportInaccuracy, s.task, s.exportModel);
  message.Create(MessageType::Project);
  xml::archive ar(message.Root(), false);
  SerializeProjectPayload(ar, payload);
}

void CompositionDocument::OpenSequence(const std::vector<std::string>& files) {
  const std::int32_t start = files.empty() ? 0 : sequence_frame_number(files.front());
  LoadSequence(files, 50, PixelAspectRatio{0, 0}, start);
}

void CompositionDocument::LoadSequence(const std::vector<std::string>& files, std::uint32_t rate,
                                       PixelAspectRatio pixel_aspect, std::int32_t start_frame) {
  shell_->PushOperation("loading sequence");
  try {
    if (files.empty()) throw std::runtime_error("no image files to load");
    read_image_size(files.front(), settings_.frameSize);
    settings_.pixelAspect = pixel_aspect.num != 0 ? pixel_aspect : standard_pixel_aspect(settings_.frameSize);
  } catch (...) {
    Reset();
    throw;
  }
  frameFiles_ = files;
  // The view is asked below to show the first frame; left at -1 it would show none, and the
  // time field a number one before the start frame, until the user moved in time.
  settings_.shownFrame = 0;
  settings_.framerate = rate;
  settings_.startFrame = start_frame;
  settings_.exportInaccuracy = files.size() > 100 ? 0.3f : 0.0f;
  UpdateSegmentMap();
  shell_->SetImageSize(static_cast<float>(static_cast<std::uint32_t>(settings_.frameSize.width)),
                       static_cast<float>(static_cast<std::uint32_t>(settings_.frameSize.height)));
  shell_->UpdateFrame(false);
  undoQueue_.MarkModified();
  shell_->UpdateTitle();
  settings_.currentFrame = 0;
  settings_.workArea = {0, FrameCount()};
  compositionInterface_.Notify(&TW::Composition::EventListener::Reset);
  EditProperties(&compositionInterface_);
  shell_->EnableProjectMenus(true);
  shell_->PopOperation();
}

void CompositionDocument::Reset() {
  EditProperties(nullptr);
  EndMaskEditing();
  compositionInterface_.Notify(&TW::Composition::EventListener::Closed);
  undoQueue_.Clear();
  undoQueue_.SetSavePoint();
  shell_->StopPlayback();
  shell_->StopComposing();
  ResetSettings();
  DeleteSegments();
  frameFiles_.clear();
  overlay_.Clear();
  projectPath_.clear();
  shell_->UpdateTitle();
  shell_->UpdateFrame(false);
  shell_->SetImageSize(0, 0);
  global_image_cache().Purge();
  shell_->EnableProjectMenus(false);
}

void CompositionDocument::ResetSettings() {
  settings_.framerate = 50;
  settings_.pixelAspect = {1, 1};
  settings_.task = TaskType::MotionTracking;
  settings_.exportModel = ::ExportModel::Auto;
  settings_.startFrame = 0;
  settings_.workArea = {0, 0};
  settings_.currentFrame = -1;
  settings_.shownFrame = -1;
  settings_.overlaySelected = false;
  settings_.activeSegment = -1;
  settings_.frameSize = {0, 0};
}

void CompositionDocument::SetCurrentFrame(int frame) {
  shell_->StopPlayback();
  frame = ClampedFrame(frame, FrameCount());
  if (frame == settings_.currentFrame) return;
  settings_.currentFrame = frame;
  SetShownFrame(frame, true);
  compositionInterface_.Notify(&TW::Composition::EventListener::CurrentFrameChanged);
}

void CompositionDocument::SetShownFrame(int frame, bool stop_playback) {
  if (stop_playback) shell_->StopPlayback();
  frame = ClampedFrame(frame, FrameCount());
  if (frame == settings_.shownFrame) return;
  settings_.shownFrame = frame;
  compositionInterface_.Notify(&TW::Composition::EventListener::ShownFrameChanged);
  shell_->UpdateFrame(false);
}

void CompositionDocument::SetCurrentFrameFromText(const std::string& text) {
  if (frameFiles_.empty()) return;
  // Text after the number is ignored.
  const std::optional<LeadingNumber<int>> number = ReadLeadingNumber<int>(text);
  if (!number) return;
  // In 64 bits: a number near the ends of int less the start frame would wrap to the far end.
  const std::int64_t frame = std::int64_t{number->value} - settings_.startFrame;
  SetCurrentFrame(static_cast<int>(
      std::clamp<std::int64_t>(frame, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())));
}

std::string CompositionDocument::ShownFrameText() const {
  if (frameFiles_.empty()) return " ";
  return std::to_string(static_cast<std::int64_t>(settings_.shownFrame) + settings_.startFrame);
}

void CompositionDocument::SetWorkArea(int first, int last) {
  const int n = FrameCount();
  if (first < 0) first = 0;
  if (first > n - 1) first = n - 1;
  if (last <= 0) last = 1;
  if (last > n) last = n;
  if (last == settings_.workArea.last) {
    first = std::min(first, last - 1);
  } else {
    last = std::max(last, first + 1);
  }
  if (Span{first, last} == settings_.workArea) return;
  settings_.workArea = {first, last};
  compositionInterface_.Notify(&TW::Composition::EventListener::WorkAreaChanged);
  RefreshPropertyEditor();
}

void CompositionDocument::SetStartFrame(int frame) {
  if (frame == settings_.startFrame) return;
  settings_.startFrame = frame;
  RefreshPropertyEditor();
  compositionInterface_.Notify(&TW::Composition::EventListener::StartFrameChanged);
}

void CompositionDocument::SetTask(TaskType value) {
  settings_.task = value;
  RefreshPropertyEditor();
  shell_->UpdateFrame(false);
}

void CompositionDocument::SetActiveSegment(int index) {
  if (index != -1) index = std::min(std::max(index, 0), SegmentCount() - 1);
  if (index == settings_.activeSegment) return;
  const int before = settings_.activeSegment;
  if (before >= 0 && before < SegmentCount()) SegmentAt(before).EndMaskEditing();
  settings_.activeSegment = index;
  if (settings_.activeSegment >= 0) SelectOverlay(false);
  compositionInterface_.Notify(&TW::Composition::EventListener::ActiveSegmentChanged);
  shell_->UpdateFrame(false);
  EditActiveObject();
}

void CompositionDocument::AnnounceActiveSegment(int index) {
  // Matches no index, and names no segment whose editing would end.
  settings_.activeSegment = -2;
  SetActiveSegment(index);
}

void CompositionDocument::SetFramerate(std::uint32_t rate) {
  settings_.framerate = rate;
  RefreshPropertyEditor();
}

void CompositionDocument::SetPixelAspect(PixelAspectRatio ratio) {
  settings_.pixelAspect = ratio;
  RefreshPropertyEditor();
}

void CompositionDocument::SetExportInaccuracy(float inaccuracy) {
  settings_.exportInaccuracy = std::clamp(inaccuracy, 0.0f, 10.0f);
  RefreshPropertyEditor();
}

void CompositionDocument::SetExportModel(::ExportModel model) {
  settings_.exportModel = model;
  RefreshPropertyEditor();
}

void CompositionDocument::EditActiveObject() {
  if (settings_.activeSegment >= 0) {
    EditProperties(&SegmentAt(settings_.activeSegment).Interface());
  } else {
    EditProperties(&compositionInterface_);
  }
}

void CompositionDocument::SelectOverlay(bool selected) {
  if (overlay_.IsEmpty() || settings_.overlaySelected == selected) return;
  if (selected) SetActiveSegment(-1);
  settings_.overlaySelected = selected;
  overlay_.Interface().Notify(&TW::Overlay::EventListener::SelectionChanged);
  if (selected) {
    EditProperties(&overlay_.Interface());
  } else {
    EditProperties(&compositionInterface_);
  }
}

bool CompositionDocument::AnySegmentQueued() const {
  return std::any_of(segments_.begin(), segments_.end(), [](const auto& s) { return s->IsQueued(); });
}

void CompositionDocument::EditProperties(EditableObject* object) {
  shell_->EditProperties(object, object != nullptr ? object->Name() + " Properties" : "Property Editor");
}

void CompositionDocument::ExportKeyframes(std::ostream& out) {
  TransformationsPayload payload;
  overlay_.GetTransformations(payload);
  const ::FrameSize size = settings_.frameSize;
  std::unique_ptr<KeyframeProducer> producer = choose_export_model(payload, size.width, size.height);
  producer->Init(payload);
  const double aspect = static_cast<double>(settings_.pixelAspect.num) / static_cast<double>(settings_.pixelAspect.den);
  producer->SetStorage(std::make_unique<AE5KeyframeData>(out, payload.first, static_cast<int>(payload.transforms->size()),
                                                         static_cast<int>(settings_.framerate), size.width, size.height,
                                                         static_cast<float>(aspect)));
  while (producer->Step()) {
  }
}

void CompositionDocument::SegmentDataChanged() {
  overlay_.ForgetTransforms();
  shell_->UpdateFrame(false);
}

TWSegment* CompositionDocument::FindSegment(std::uint64_t id) const {
  const auto found = byId_.find(id);
  return found != byId_.end() ? found->second : nullptr;
}

void CompositionDocument::InsertSegment(int index, std::unique_ptr<TWSegment> segment) {
  byId_.emplace(segment->Id(), segment.get());
  segments_.insert(segments_.begin() + index, std::move(segment));
}

std::unique_ptr<TWSegment> CompositionDocument::RemoveSegment(int index) {
  auto at = segments_.begin() + index;
  std::unique_ptr<TWSegment> segment = std::move(*at);
  segments_.erase(at);
  byId_.erase(segment->Id());
  return segment;
}
