#pragma once
// The Segment menu and the Delete key: creating and choosing segments, their key-frame masks,
// queueing and cancelling their tracking, trimming and deleting them.
class Tarnwick;

void AddSegmentCommands(Tarnwick& application);
