#pragma once
// How the document and its segments reach the processing thread. The tracking library
// implements it and the application installs its one instance; tests install their own.
#include "platform/win32/event.h"

class TWSegment;

class SegmentProcessor {
 public:
  virtual ~SegmentProcessor() = default;
  // Under the processor's lock: appends the segment to the queue (it becomes Queued), marks the
  // processor busy and wakes it.
  virtual void Queue(TWSegment& segment) = 0;
  // Under the lock: a queued segment leaves the queue and becomes Idle; when it is the one being
  // tracked, that run is told to stop.
  virtual void Remove(TWSegment& segment) = 0;
  // Under the lock, in one step: stops the running segment and empties the queue (every queued
  // segment becomes Idle), so that no queued segment starts meanwhile; does not wait.
  virtual void StopAll() = 0;
  // StopAll, then waits, without serving posted work, until the processor is idle.
  virtual void CancelAll() = 0;
  // Signalled while the processor waits for work (manual reset).
  virtual win32::event& IdleEvent() = 0;
};

// Installs the processor (null removes it) and gives the one it replaces.
SegmentProcessor* SetSegmentProcessor(SegmentProcessor* processor);
// The installed processor, or null.
SegmentProcessor* InstalledSegmentProcessor();

// A segment is queued or being tracked: the processor's idle event is not signalled.
bool IsProcessing();
// Stops every run and empties the queue; returns once the processor is idle.
void CancelAllProcessing();
