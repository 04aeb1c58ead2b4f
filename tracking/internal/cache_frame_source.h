#pragma once
// The frames of a segment's composition as the tracker reads them: through the image cache, by
// the document's file names, with the prefetcher asked for the next ones.
#include <memory>
#include <string>

#include "compositor/image_cache.h"
#include "tracking/frame_source.h"
#include "tracking/prefetcher.h"

class TWSegment;

class CacheFrameSource : public FrameSource {
 public:
  CacheFrameSource(const TWSegment& segment, ImageCache& cache, CPrefetcher& prefetcher)
      : segment_(segment), cache_(cache), prefetcher_(prefetcher) {}

  std::string FileName(int frame) const override;
  // Holds the cache entry for as long as the pointer lives.
  std::shared_ptr<const img::image<img::bgra>> Load(int frame) override;
  void Prefetch(int frame) override;

 private:
  const TWSegment& segment_;
  ImageCache& cache_;
  CPrefetcher& prefetcher_;
};
