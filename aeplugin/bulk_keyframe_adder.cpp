#include "aeplugin/bulk_keyframe_adder.h"

#include <utility>

#include "aeplugin/ae_exception.h"

void BulkKeyframeAdder::Start(aehost::StreamH stream) {
  check(keyframes_->StartAddKeyframes(stream, &addition_), "starting bulk keyframe addition");
}

void BulkKeyframeAdder::Add(const aehost::Time& time, const aehost::StreamValue& value) {
  std::int32_t index = 0;
  check(keyframes_->AddKeyframes(addition_, aehost::kCompTime, &time, &index), "adding keyframe (bulk)");
  check(keyframes_->SetAddKeyframe(addition_, index, &value), "setting keyframe value (bulk)");
}

void BulkKeyframeAdder::End() {
  if (addition_ == nullptr) return;
  check(keyframes_->EndAddKeyframes(true, std::exchange(addition_, nullptr)), "ending bulk keyframe addition");
}
