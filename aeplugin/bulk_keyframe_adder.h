#pragma once
// The host's bulk keyframe addition: keys added to an open addition wait until it ends with its
// add flag set, which commits them to the stream in one edit.
#include "aeplugin/suite_holder.h"

class BulkKeyframeAdder {
 public:
  BulkKeyframeAdder() = default;  // acquires Keyframe Suite 2; no addition open
  BulkKeyframeAdder(const BulkKeyframeAdder&) = delete;
  BulkKeyframeAdder& operator=(const BulkKeyframeAdder&) = delete;

  void Start(aehost::StreamH stream);
  // A key at the time (composition time) with the value; the value's stream is the addition's.
  void Add(const aehost::Time& time, const aehost::StreamValue& value);
  // Commits the open addition, if any, through its stream, which must still be there. The
  // owner ends it before disposing the stream: the adder's destructor commits nothing.
  void End();

 private:
  Suite<aehost::KeyframeSuite2> keyframes_;
  aehost::AddKeyframesH addition_ = nullptr;
};
