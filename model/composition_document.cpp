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
  defaultParameters.SetDefaults();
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
    projectPath = path;
    SerializeComposition(ar, *this);
  } catch (const std::exception&) {
    Reset();
    throw;
  }
  shell_->UpdateTitle();
  shell_->SetImageSize(static_cast<float>(static_cast<std::uint32_t>(frameSize.width)),
                       static_cast<float>(static_cast<std::uint32_t>(frameSize.height)));
  UpdateSegmentMap();
  shell_->UpdateFrame(false);
  compositionInterface_.Notify(&TW::Composition::EventListener::Reset);
  overlay_.Interface().Notify(&TW::Overlay::EventListener::Loaded);
  if (activeSegment >= 0) {
    overlaySelected = false;
    EditProperties(&SegmentAt(activeSegment).Interface());
  } else if (overlaySelected) {
    EditProperties(&overlay_.Interface());
  } else {
    EditProperties(&compositionInterface_);
  }
  shell_->EnableProjectMenus(true);
  shell_->PopOperation();
}

void CompositionDocument::Save(const std::string& path) {
  shell_->PushOperation("saving project");
  const std::string kept = projectPath;
  try {
    xml::weave file;
    file.create("Tarnwick");
    xml::archive ar(file.root(), false);
    projectPath = path;
    SerializeComposition(ar, *this);
    file.write(path);
  } catch (const std::exception&) {
    projectPath = kept;
    throw;
  }
  undoQueue_.SetSavePoint();
  shell_->UpdateTitle();
  shell_->PopOperation();
}

void CompositionDocument::MakeProjectMessage(Message& message) {
  TransformationsPayload motion;
  overlay_.GetTransformations(motion);
  ProjectPayload payload(file_base_name(projectPath), frameSize, framerate, pixelAspect, frameFiles,
                         overlay_.frameFiles, overlay_.sourceOffset, overlay_.trimming, motion.first,
                         *motion.transforms, overlay_.initialTransform, exportInaccuracy, task, exportModel);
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
    read_image_size(files.front(), frameSize);
    pixelAspect = pixel_aspect.num != 0 ? pixel_aspect : standard_pixel_aspect(frameSize);
  } catch (...) {
    Reset();
    throw;
  }
  frameFiles = files;
  // The view is asked below to show the first frame; left at -1 it would show none, and the
  // time field a number one before the start frame, until the user moved in time.
  shownFrame = 0;
  framerate = rate;
  startFrame = start_frame;
  exportInaccuracy = files.size() > 100 ? 0.3f : 0.0f;
  UpdateSegmentMap();
  shell_->SetImageSize(static_cast<float>(static_cast<std::uint32_t>(frameSize.width)),
                       static_cast<float>(static_cast<std::uint32_t>(frameSize.height)));
  shell_->UpdateFrame(false);
  undoQueue_.MarkModified();
  shell_->UpdateTitle();
  currentFrame = 0;
  workArea = {0, FrameCount()};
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
  frameFiles.clear();
  overlay_.Clear();
  projectPath.clear();
  shell_->UpdateTitle();
  shell_->UpdateFrame(false);
  shell_->SetImageSize(0, 0);
  global_image_cache().Purge();
  shell_->EnableProjectMenus(false);
}

void CompositionDocument::ResetSettings() {
  framerate = 50;
  pixelAspect = {1, 1};
  task = TaskType::MotionTracking;
  exportModel = ::ExportModel::Auto;
  startFrame = 0;
  workArea = {0, 0};
  currentFrame = -1;
  shownFrame = -1;
  overlaySelected = false;
  activeSegment = -1;
  frameSize = {0, 0};
}

void CompositionDocument::SetCurrentFrame(int frame) {
  shell_->StopPlayback();
  frame = ClampedFrame(frame, FrameCount());
  if (frame == currentFrame) return;
  currentFrame = frame;
  SetShownFrame(frame, true);
  compositionInterface_.Notify(&TW::Composition::EventListener::CurrentFrameChanged);
}

void CompositionDocument::SetShownFrame(int frame, bool stop_playback) {
  if (stop_playback) shell_->StopPlayback();
  frame = ClampedFrame(frame, FrameCount());
  if (frame == shownFrame) return;
  shownFrame = frame;
  compositionInterface_.Notify(&TW::Composition::EventListener::ShownFrameChanged);
  shell_->UpdateFrame(false);
}

void CompositionDocument::SetCurrentFrameFromText(const std::string& text) {
  if (frameFiles.empty()) return;
  // Text after the number is ignored.
  const std::optional<LeadingNumber<int>> number = ReadLeadingNumber<int>(text);
  if (!number) return;
  // In 64 bits: a number near the ends of int less the start frame would wrap to the far end.
  const std::int64_t frame = std::int64_t{number->value} - startFrame;
  SetCurrentFrame(static_cast<int>(
      std::clamp<std::int64_t>(frame, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())));
}

std::string CompositionDocument::ShownFrameText() const {
  if (frameFiles.empty()) return " ";
  return std::to_string(static_cast<std::int64_t>(shownFrame) + startFrame);
}

void CompositionDocument::SetWorkArea(int first, int last) {
  const int n = FrameCount();
  if (first < 0) first = 0;
  if (first > n - 1) first = n - 1;
  if (last <= 0) last = 1;
  if (last > n) last = n;
  if (last == workArea.last) {
    first = std::min(first, last - 1);
  } else {
    last = std::max(last, first + 1);
  }
  if (Span{first, last} == workArea) return;
  workArea = {first, last};
  compositionInterface_.Notify(&TW::Composition::EventListener::WorkAreaChanged);
  RefreshPropertyEditor();
}

void CompositionDocument::SetStartFrame(int frame) {
  if (frame == startFrame) return;
  startFrame = frame;
  RefreshPropertyEditor();
  compositionInterface_.Notify(&TW::Composition::EventListener::StartFrameChanged);
}

void CompositionDocument::SetTask(TaskType value) {
  task = value;
  RefreshPropertyEditor();
  shell_->UpdateFrame(false);
}

void CompositionDocument::SetActiveSegment(int index) {
  if (index != -1) index = std::min(std::max(index, 0), SegmentCount() - 1);
  if (index == activeSegment) return;
  if (activeSegment >= 0 && activeSegment < SegmentCount()) SegmentAt(activeSegment).EndMaskEditing();
  activeSegment = index;
  if (activeSegment >= 0) SelectOverlay(false);
  compositionInterface_.Notify(&TW::Composition::EventListener::ActiveSegmentChanged);
  shell_->UpdateFrame(false);
  EditActiveObject();
}

void CompositionDocument::EditActiveObject() {
  if (activeSegment >= 0) {
    EditProperties(&SegmentAt(activeSegment).Interface());
  } else {
    EditProperties(&compositionInterface_);
  }
}

void CompositionDocument::SelectOverlay(bool selected) {
  if (overlay_.IsEmpty() || overlaySelected == selected) return;
  if (selected) SetActiveSegment(-1);
  overlaySelected = selected;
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
  std::unique_ptr<KeyframeProducer> producer = choose_export_model(payload, frameSize.width, frameSize.height);
  producer->Init(payload);
  const double aspect = static_cast<double>(pixelAspect.num) / static_cast<double>(pixelAspect.den);
  producer->SetStorage(std::make_unique<AE5KeyframeData>(
      out, payload.first, static_cast<int>(payload.transforms->size()), static_cast<int>(framerate),
      frameSize.width, frameSize.height, static_cast<float>(aspect)));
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
