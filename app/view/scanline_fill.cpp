#include "app/view/scanline_fill.h"

#include <vector>

namespace {

// A run waiting to be filled: its seed pixel, the direction it was reached in and the run of the
// row it came from, [parent_left, parent_right), which is filled already and needs no search.
struct pending_run {
  int x = 0;
  int y = 0;
  int direction = 1;
  int parent_left = 0;
  int parent_right = 0;
};

class region_filler {
 public:
  region_filler(img::bitmask& mask, bool stop, bool fill, img::bitmask& visited)
      : mask_(mask), visited_(visited), stop_(stop), fill_(fill),
        width_(static_cast<int>(mask.width)), height_(static_cast<int>(mask.height)) {}

  void run(int x, int y) {
    fill_run({x, y, 1, x, x});
    while (!pending_.empty()) {
      const pending_run next = pending_.back();
      pending_.pop_back();
      if (open(next.x, next.y)) fill_run(next);
    }
  }

 private:
  [[nodiscard]] bool is_visited(int x, int y) const {
    return visited_.get(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y));
  }
  [[nodiscard]] bool is_stop(int x, int y) const {
    return mask_.get(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y)) == stop_;
  }
  // A pixel the region may still spread into.
  [[nodiscard]] bool open(int x, int y) const { return !is_visited(x, y) && !is_stop(x, y); }

  // Fills the run through the seed, then queues the runs touching it in the row ahead and, where
  // it reaches beyond its parent run, in the row it came from.
  void fill_run(const pending_run& seed) {
    const int y = seed.y;
    int left = seed.x;  // the run starts at left + 1
    int right = seed.x;  // and ends before right
    if (!is_visited(seed.x, y)) {
      while (!is_stop(left, y) && --left >= 0 && !is_visited(left, y)) {
      }
      while (!is_stop(right, y) && ++right < width_ && !is_visited(right, y)) {
      }
    }
    const int start = left + 1;
    write_run(y, std::min(start, right), std::max(start, right));
    const int ahead = y + seed.direction;
    queue_runs(ahead, start, right, seed.direction, start, right);
    const int back = y - seed.direction;
    queue_runs(back, start, seed.parent_left, -seed.direction, start, right);
    queue_runs(back, seed.parent_right, right, -seed.direction, start, right);
  }

  void write_run(int y, int from, int to) {
    for (int x = from; x < to; ++x) {
      mask_.set(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y), fill_);
      visited_.set(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y), true);
    }
  }

  // Queues one seed for each stretch of open pixels of row y in [from, to).
  void queue_runs(int y, int from, int to, int direction, int parent_left, int parent_right) {
    if (y < 0 || y >= height_) return;
    int x = from;
    while (x < to) {
      if (!open(x, y)) {
        ++x;
        continue;
      }
      pending_.push_back({x, y, direction, parent_left, parent_right});
      while (x < to && open(x, y)) ++x;
    }
  }

  img::bitmask& mask_;
  img::bitmask& visited_;
  bool stop_;
  bool fill_;
  int width_;
  int height_;
  std::vector<pending_run> pending_;
};

}  // namespace

void scanline_fill(img::bitmask& mask, int x, int y, bool stop, bool fill, img::bitmask& visited) {
  if (x < 0 || y < 0 || x >= static_cast<int>(mask.width) || y >= static_cast<int>(mask.height)) return;
  region_filler(mask, stop, fill, visited).run(x, y);
}
