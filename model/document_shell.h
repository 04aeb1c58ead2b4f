#pragma once
// What a document asks of the application around it: the main window with its title, menus and
// panels, the view, the mask-editing session, the preferences and the waiting dialog. Lower
// layers cannot see windows, so the application implements this and installs a factory that
// makes one shell per document; tests install a recording fake. Message boxes go through
// core's box sink, not through here.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "image/bitmask.h"
#include "model/types/affine.h"
#include "model/types/enumerations.h"
#include "platform/win32/event.h"

class CompositionDocument;
class EditableObject;
class TWSegment;

class DocumentShell {
 public:
  // Destroying the shell destroys the main window with it.
  virtual ~DocumentShell() = default;

  // The main window.
  // Rebuilds the title from the document: its project name and modified state.
  virtual void UpdateTitle() = 0;
  // Enables or grays the menu items that need a project.
  virtual void EnableProjectMenus(bool enable) = 0;
  // The items of the Edit menu's "Undo Watch" and "Redo Watch" lists, in the order repeated
  // Undo or Redo would take them; "(Empty)" stands alone for an empty list.
  virtual void UpdateUndoWatch(const std::vector<std::string>& items) = 0;
  virtual void UpdateRedoWatch(const std::vector<std::string>& items) = 0;
  // Shows the main window maximized.
  virtual void ShowMainWindow() = 0;

  // The operation stack that names a failure's context ("Error while opening project: ...").
  // A failed operation leaves its name for the report.
  virtual void PushOperation(const std::string& name) = 0;
  virtual void PopOperation() = 0;

  // The property panel: shows the object (null for none) under the title.
  virtual void EditProperties(EditableObject* object, const std::string& title) = 0;
  // Reads the shown values again.
  virtual void RefreshPropertyEditor() = 0;
  // Rebuilds the rows. Deferred: performed after the current user-interface event has
  // returned, never inside the control's Commit or Select that asked for it.
  virtual void RebuildPropertyEditor() = 0;

  // The view.
  // Brings the shown frame up to date with the document.
  virtual void UpdateFrame(bool force_repaint) = 0;
  virtual void StopPlayback() = 0;
  virtual void SetImageSize(float width, float height) = 0;
  // The mask shown at the frame and its transformation to that frame; null for none.
  virtual const img::bitmask* GetMaskForFrame(int frame, types::basic_affine<double>& transformation) = 0;
  // Drops every shown or cached frame composed with the mask, then shows the frame again.
  virtual void ForgetMask(const img::bitmask& mask) = 0;
  // The view's display interpolation: 1 bilinear, anything else nearest.
  virtual int DisplayInterpolation() = 0;
  // Drops the composing thread's pending request and waits until it is idle.
  virtual void StopComposing() = 0;
  // The view's part in a segment's final status message: it stops following the segment.
  virtual void SegmentProcessingEnded(TWSegment& segment) = 0;
  // The view's part in a data-span message: it follows the segment to the computed frame.
  virtual void SegmentFrameComputed(TWSegment& segment, int frame) = 0;

  // The mask-editing session.
  // The segment being edited, or null.
  virtual TWSegment* EditedSegment() = 0;
  virtual void BeginMaskEditing(TWSegment& segment) = 0;
  virtual void EndMaskEditing() = 0;
  // Takes the edited segment's mask again after the segment's mask changed.
  virtual void ReloadMask() = 0;

  // The preferences a new or emptied overlay takes.
  virtual Alignment OverlayAlignment() = 0;
  virtual AlphaInterpretation OverlayAlpha() = 0;

  // Disables the main window behind the waiting dialog ("Stopping calculation of segment...")
  // and serves posted work until `done` holds. `wake` is signalled when the work that makes
  // `done` hold has been posted.
  virtual void WaitServingPosts(win32::event& wake, const std::function<bool()>& done) = 0;
};

using DocumentShellFactory = std::function<std::unique_ptr<DocumentShell>(CompositionDocument&)>;

// Installs the factory (an empty one removes it) and gives the one it replaces.
DocumentShellFactory SetDocumentShellFactory(DocumentShellFactory factory);
// The shell for a new document. Throws std::logic_error when no factory is installed.
std::unique_ptr<DocumentShell> MakeDocumentShell(CompositionDocument& document);
