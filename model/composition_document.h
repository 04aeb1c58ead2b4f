#pragma once
// The one open composition: its settings, frame files, overlay and segments, its undo queue and
// the shell (main window, view, property panel) around it. Every change of the composition goes
// through here; it runs on the user-interface thread.
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <unordered_map>
#include <vector>

#include "model/action.h"
#include "model/comp_interface.h"
#include "model/composition_settings.h"
#include "model/document_shell.h"
#include "model/overlay_data.h"
#include "model/segment_params.h"
#include "model/tw_action_queue.h"
#include "model/tw_segment.h"
#include "model/types/enumerations.h"
#include "model/types/frame_size.h"
#include "model/types/pixel_aspect_ratio.h"
#include "model/types/span.h"

class Message;

class CompositionDocument {
 public:
  using Affine = types::basic_affine<double>;

  // Makes its shell through the installed factory.
  CompositionDocument();
  CompositionDocument(const CompositionDocument&) = delete;
  CompositionDocument& operator=(const CompositionDocument&) = delete;
  // Empties the undo queue and deletes the segments while the shell, which their destructors
  // call, is still there; the shell goes last.
  ~CompositionDocument();

  // Reads the whole file before anything changes: a file that is not XML leaves the document
  // as it was; any later failure leaves it empty. The operation's name stays on failure.
  void Open(const std::string& path);
  // Replaces the file only once the whole project is written; a failure keeps the old file, the
  // previous project path and the modified state.
  void Save(const std::string& path);
  // The "Project" message for the plug-in.
  void MakeProjectMessage(Message& message);
  void OpenSequence(const std::vector<std::string>& files);
  // Pixel aspect 0:anything asks for the standard ratio of the frame size. An empty list or an
  // unreadable first file leaves the document empty and throws, the operation's name kept.
  void LoadSequence(const std::vector<std::string>& files, std::uint32_t framerate, PixelAspectRatio pixel_aspect,
                    std::int32_t start_frame);
  void Reset();
  void ResetSettings();
  bool IsModified() const { return undoQueue_.IsModified(); }
  bool Execute(Action* action) { return undoQueue_.Execute(action); }

  void SetCurrentFrame(int frame);
  void SetShownFrame(int frame, bool stop_playback);
  void SetCurrentFrameFromText(const std::string& text);
  std::string ShownFrameText() const;
  void SetWorkArea(int first, int last);
  void SetStartFrame(int frame);
  void SetTask(TaskType task);
  void SetActiveSegment(int index);
  // After a change of the segment list: the index may name another segment now, so the
  // listeners hear of it even when the number is the same.
  void AnnounceActiveSegment(int index);
  // The property editor's settings, each applied by its action (and its undo).
  void SetFramerate(std::uint32_t rate);
  void SetPixelAspect(PixelAspectRatio ratio);
  // Clamped to 0..10.
  void SetExportInaccuracy(float inaccuracy);
  void SetExportModel(::ExportModel model);
  void SelectOverlay(bool selected);
  bool AnySegmentQueued() const;

  void EditProperties(EditableObject* object);
  void RefreshPropertyEditor() { shell_->RefreshPropertyEditor(); }
  void RebuildPropertyEditor() { shell_->RebuildPropertyEditor(); }
  void EndMaskEditing() { shell_->EndMaskEditing(); }

  void ExportKeyframes(std::ostream& out);

  // The frame-to-segment map and what follows from it.
  void UpdateSegmentMap();
  void UpdateOverlayRange();
  // The motion from one frame to another along the chain of segments.
  void TransformBetween(int from, int to, Affine& out);
  bool RenderRangeHitsProcessing() const;
  // A segment's computed motion changed: the map, which depends on time spans only, stays; the
  // overlay's cached motion goes and the view is updated.
  void SegmentDataChanged();

  // The segment of that identity in the list, or null when it is no longer there.
  TWSegment* FindSegment(std::uint64_t id) const;
  // Takes a new segment into the list at that index (a reader's or a list action's).
  void InsertSegment(int index, std::unique_ptr<TWSegment> segment);
  // Gives the segment at that index out of the list.
  std::unique_ptr<TWSegment> RemoveSegment(int index);

  DocumentShell& Shell() const { return *shell_; }
  TWActionQueue& UndoQueue() { return undoQueue_; }
  TWCompInterface& CompositionInterface() { return compositionInterface_; }
  OverlayData& Overlay() { return overlay_; }
  const OverlayData& Overlay() const { return overlay_; }

  std::uint32_t Framerate() const { return settings_.framerate; }
  const PixelAspectRatio& PixelAspect() const { return settings_.pixelAspect; }
  float ExportInaccuracy() const { return settings_.exportInaccuracy; }
  TaskType Task() const { return settings_.task; }
  ::ExportModel ExportModel() const { return settings_.exportModel; }
  std::int32_t StartFrame() const { return settings_.startFrame; }
  Span WorkArea() const { return settings_.workArea; }
  std::int32_t CurrentFrame() const { return settings_.currentFrame; }
  std::int32_t ShownFrame() const { return settings_.shownFrame; }
  bool IsOverlaySelected() const { return settings_.overlaySelected; }
  std::int32_t ActiveSegment() const { return settings_.activeSegment; }
  const ::FrameSize& FrameSize() const { return settings_.frameSize; }
  const std::vector<std::string>& FrameFiles() const { return frameFiles_; }
  const std::string& ProjectPath() const { return projectPath_; }
  const SegmentParams& DefaultParameters() const { return defaultParameters_; }

  // The project file's door: its reader sets the stored values past the setters, which would
  // notify and clamp against a frame list not yet read (Open notifies once the whole project is
  // in), and its writer reads them in the same code.
  CompositionSettings& StoredSettings() { return settings_; }
  std::vector<std::string>& StoredFrameFiles() { return frameFiles_; }

  int FrameCount() const { return static_cast<int>(frameFiles_.size()); }
  int SegmentCount() const { return static_cast<int>(segments_.size()); }
  TWSegment& SegmentAt(int index) const { return *segments_[static_cast<std::size_t>(index)]; }
  const std::vector<std::int32_t>& SegmentMap() const { return segmentMap_; }
  const std::vector<std::int32_t>& ChangePoints() const { return changePoints_; }

 private:
  void DeleteSegments();
  // The map's value at frame b, -1 outside the composition.
  int MapValue(int b) const;
  bool Linked(int x) const;
  void EditActiveObject();

  // Declared first, destroyed last: the other members' destructors may still call the shell.
  std::unique_ptr<DocumentShell> shell_;
  TWCompInterface compositionInterface_{*this};
  OverlayData overlay_{*this};
  std::vector<std::unique_ptr<TWSegment>> segments_;
  // The segments of the list by identity: the processing thread's progress, one message per
  // tracked frame, finds its segment in constant time.
  std::unordered_map<std::uint64_t, TWSegment*> byId_;
  TWActionQueue undoQueue_;
  std::vector<std::int32_t> segmentMap_;
  std::vector<std::int32_t> changePoints_;
  CompositionSettings settings_;
  std::vector<std::string> frameFiles_;
  std::string projectPath_;
  SegmentParams defaultParameters_;
};

// The application's document, kept by the application object.
CompositionDocument* GetDocument();
void SetDocument(CompositionDocument* document);
