#pragma once
// The Segment menu and the Delete key: creating and choosing segments, their key-frame masks,
// queueing and cancelling their tracking, trimming and deleting them.
class CompositionDocument;
class Tarnwick;
class TWSegment;

void AddSegmentCommands(Tarnwick& application);

// The document's active segment; null when none is.
TWSegment* ActiveSegment(const CompositionDocument& document);
