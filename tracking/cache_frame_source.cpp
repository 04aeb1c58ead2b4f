#include "tracking/internal/cache_frame_source.h"

#include "model/tw_segment.h"

std::string CacheFrameSource::FileName(int frame) const { return segment_.FrameFileName(frame); }

std::shared_ptr<const img::image<img::bgra>> CacheFrameSource::Load(int frame) {
  auto held = std::make_shared<CacheRef>();
  cache_.GetSourceRef(*held, segment_.FrameFileName(frame), true);
  return {held, &held->get()->image};
}

void CacheFrameSource::Prefetch(int frame) { prefetcher_.Request(segment_.FrameFileName(frame)); }
