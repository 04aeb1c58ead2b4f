#pragma once
// The undoable changes of the document's segment list: create at the top, delete and move the
// active segment, select and deselect. A segment out of the list is owned by the action that
// took it out, and dies with it.
#include <memory>
#include <vector>

#include "model/action.h"

class CompositionDocument;
class TWSegment;

// Made on the stack around every edit of the list. Its destructor, which also runs when the
// edit throws, rebuilds the map, tells the listener and makes the segment that was active
// active again at its new place (or, when it is gone, the one at its old index).
class ActiveSegmentKeeper {
 public:
  explicit ActiveSegmentKeeper(CompositionDocument& document);
  ActiveSegmentKeeper(const ActiveSegmentKeeper&) = delete;
  ActiveSegmentKeeper& operator=(const ActiveSegmentKeeper&) = delete;
  ~ActiveSegmentKeeper();

 private:
  CompositionDocument& document_;
  int index_;
  TWSegment* segment_;
};

class CreateSegmentAction final : public Action {
 public:
  // The new segment starts with the mask shown at the shown frame, and with the active
  // segment's parameters and time span (moved to the key frame) when `copy` asks for them.
  // Without frames, or with a key outside them, Do fails.
  CreateSegmentAction(CompositionDocument& document, int key, bool copy);
  ~CreateSegmentAction() override;
  bool Do() override;
  void Undo() override;
  std::string Name() override { return "Create Segment"; }

 private:
  CompositionDocument& document_;
  std::unique_ptr<TWSegment> segment_;
};

class DeleteSegmentAction final : public Action {
 public:
  explicit DeleteSegmentAction(CompositionDocument& document);
  ~DeleteSegmentAction() override;
  bool Do() override;
  void Undo() override;
  std::string Name() override { return "Clear"; }

 private:
  CompositionDocument& document_;
  int index_ = -1;
  std::unique_ptr<TWSegment> segment_;
  bool wasActive_ = false;
};

// Moves the active segment in front of the segment now at `target`; the number of segments
// moves it to the end.
class MoveSegmentAction final : public Action {
 public:
  MoveSegmentAction(CompositionDocument& document, int target);
  bool Do() override;
  void Undo() override;
  std::string Name() override { return "Move Segment"; }

 private:
  bool Move(int from, int to);

  CompositionDocument& document_;
  int to_;
  int from_ = -1;
};

// Sets or clears the selected flag of the held segments; undo gives each its flag of before.
class SelectionAction : public Action {
 public:
  bool Do() override;
  void Undo() override;

 protected:
  SelectionAction(CompositionDocument& document, bool selected);
  // Holds the index when it is a segment's and `active` says whether it is the active one.
  void HoldIf(int index, bool active);

 private:
  CompositionDocument& document_;
  bool selected_;
  std::vector<int> indices_;
  std::vector<bool> before_;
};

// Selects segments other than the active one.
class SelectAction final : public SelectionAction {
 public:
  SelectAction(CompositionDocument& document, int index);
  SelectAction(CompositionDocument& document, const std::vector<int>& indices);
  // Every segment.
  explicit SelectAction(CompositionDocument& document);
  std::string Name() override { return "Select"; }
};

// Deselects the active segment.
class DeselectAction final : public SelectionAction {
 public:
  DeselectAction(CompositionDocument& document, int index);
  // Every segment.
  explicit DeselectAction(CompositionDocument& document);
  std::string Name() override { return "Deselect"; }
};
