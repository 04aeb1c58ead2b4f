#include "tracking/internal/coherent_motion.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <emmintrin.h>
#include <iostream>
#include <limits>

#include "tracking/internal/tie_random.h"
#include "tracking/internal/tracking_threads.h"

namespace {

IntPoint displacement(const RegionRecord& r) { return {r.Seed.x + r.Choice.x, r.Seed.y + r.Choice.y}; }

double min_cell(const Table2D<double>& t) {
  const std::vector<double>& cells = t.Cells();
  return cells.empty() ? 0.0 : *std::min_element(cells.begin(), cells.end());
}

// The largest value, NaNs left out.
[[gnu::always_inline]] inline double largest(const double* v, std::size_t size) {
  // A lane maximum keeps its own value where the new one is NaN. Four running maxima keep the
  // loop from waiting on one.
  const __m128d lowest = _mm_set1_pd(std::numeric_limits<double>::lowest());
  __m128d m0 = lowest, m1 = lowest, m2 = lowest, m3 = lowest;
  std::size_t i = 0;
  for (; i + 8 <= size; i += 8) {
    m0 = _mm_max_pd(_mm_loadu_pd(v + i), m0);
    m1 = _mm_max_pd(_mm_loadu_pd(v + i + 2), m1);
    m2 = _mm_max_pd(_mm_loadu_pd(v + i + 4), m2);
    m3 = _mm_max_pd(_mm_loadu_pd(v + i + 6), m3);
  }
  const __m128d m = _mm_max_pd(_mm_max_pd(m0, m1), _mm_max_pd(m2, m3));
  double pair[2];
  _mm_storeu_pd(pair, m);
  double best = pair[0] > pair[1] ? pair[0] : pair[1];
  for (; i < size; ++i)
    if (v[i] > best) best = v[i];
  return best;
}

// Sums over a region's neighbours of their window cells (tx, ty) and squares, and their number.
struct NeighbourSums {
  long long n, sx, sy, sxx, syy;
};

struct PenaltyWork {
  std::vector<long long> qx, qy;
  std::vector<double> qx_real, qy_real, values, bound, row_best;
  std::vector<unsigned char> formed;
};

// q[k] = n k^2 - 2 k t + tt for k in [0, size), by differences: from k to k + 1 it grows by
// n (2k + 1) - 2t, the same integers without a multiplication a cell. Returns the largest |q[k]|.
long long quadratic_part(long long n, long long t, long long tt, int size, long long* q, double* q_real) {
  long long v = tt, largest = 0;
  for (int k = 0; k < size; ++k) {
    q[k] = v;
    q_real[k] = static_cast<double>(v);
    largest = std::max(largest, std::llabs(v));
    if (k + 1 < size) v += n * (2 * k + 1) - 2 * t;
  }
  return largest;
}

// values[x] = row[x] - scale * (qy + qx[x]) for x in [0, cols), and the largest of them, NaNs left
// out (see largest): one pass.
[[gnu::always_inline]] inline double form_values(const double* __restrict row, const double* __restrict qx, double qy,
                                                 double scale, int cols, double* __restrict values) {
  const __m128d lowest = _mm_set1_pd(std::numeric_limits<double>::lowest());
  const __m128d s = _mm_set1_pd(scale), q = _mm_set1_pd(qy);
  __m128d m0 = lowest, m1 = lowest;
  int x = 0;
  const auto value = [&](int at) { return _mm_sub_pd(_mm_loadu_pd(row + at), _mm_mul_pd(s, _mm_add_pd(q, _mm_loadu_pd(qx + at)))); };
  for (; x + 4 <= cols; x += 4) {
    const __m128d v0 = value(x), v1 = value(x + 2);
    _mm_storeu_pd(values + x, v0);
    _mm_storeu_pd(values + x + 2, v1);
    m0 = _mm_max_pd(v0, m0);
    m1 = _mm_max_pd(v1, m1);
  }
  const __m128d m = _mm_max_pd(m0, m1);
  double pair[2];
  _mm_storeu_pd(pair, m);
  double best = pair[0] > pair[1] ? pair[0] : pair[1];
  for (; x < cols; ++x) {
    values[x] = row[x] - scale * (qy + qx[x]);
    if (values[x] > best) best = values[x];
  }
  return best;
}

// The first cell, in row order, of the largest scores[y][x] - scale * Q(x, y), where Q is the
// integer n (x^2 + y^2) - 2 (x sx + y sy) + sxx + syy. Q splits into a row and a column part;
// where both parts and their sums stay within 2^53 they add up exactly in doubles too, which
// lets a row of values be formed at once. Rounding keeps order, so with a finite scale >= 0 a
// row's largest score less the penalty of its smallest column part bounds every value of the
// row: rows whose bound is below a value already found cannot hold the winner and are skipped.
[[gnu::always_inline]] inline IntPoint best_penalized_cell(const Table2D<double>& scores, const double* row_max,
                                                           double scale, const NeighbourSums& s, PenaltyWork& w) {
  constexpr long long exact = 1LL << 52;
  constexpr double lowest = std::numeric_limits<double>::lowest();
  const int rows = scores.Rows(), cols = scores.Cols();
  w.qx.resize(cols), w.qx_real.resize(cols), w.values.resize(static_cast<std::size_t>(rows) * cols);
  w.qy.resize(rows), w.qy_real.resize(rows), w.bound.resize(rows), w.row_best.resize(rows), w.formed.assign(rows, 0);
  const long long largest_x = quadratic_part(s.n, s.sx, s.sxx, cols, w.qx.data(), w.qx_real.data());
  const long long largest_y = quadratic_part(s.n, s.sy, s.syy, rows, w.qy.data(), w.qy_real.data());
  const double smallest_x = cols > 0 ? *std::min_element(w.qx_real.begin(), w.qx_real.end())
                                     : std::numeric_limits<double>::infinity();
  const bool split = largest_x < exact && largest_y < exact;
  const bool prune = split && std::isfinite(scale) && scale >= 0.0;
  double best = lowest;
  const auto form_row = [&](int y) {
    const double* __restrict row = scores.Cells().data() + static_cast<std::size_t>(y) * cols;
    double* __restrict values = w.values.data() + static_cast<std::size_t>(y) * cols;
    if (split) {
      w.row_best[y] = form_values(row, w.qx_real.data(), w.qy_real[y], scale, cols, values);
    } else {
      const long long qy = w.qy[y];
      for (int x = 0; x < cols; ++x) values[x] = row[x] - scale * static_cast<double>(qy + w.qx[x]);
      w.row_best[y] = largest(values, cols);
    }
    best = std::max(best, w.row_best[y]);
    w.formed[y] = 1;
  };
  if (prune) {
    int top = 0;
    for (int y = 0; y < rows; ++y) {
      w.bound[y] = row_max[y] - scale * (w.qy_real[y] + smallest_x);
      if (w.bound[y] > w.bound[top]) top = y;
    }
    if (rows > 0) form_row(top);
    for (int y = 0; y < rows; ++y)
      if (!w.formed[y] && w.bound[y] >= best) form_row(y);
  } else {
    for (int y = 0; y < rows; ++y) form_row(y);
  }
  // The first cell of the largest value is the one a scan keeping strictly greater values
  // ends on: in the first row whose own largest it is. A window of nothing above the lowest
  // double keeps cell (0, 0).
  if (!(best > lowest)) return {};
  for (int y = 0; y < rows; ++y) {
    if (!w.formed[y] || w.row_best[y] != best) continue;
    const double* values = w.values.data() + static_cast<std::size_t>(y) * cols;
    return {static_cast<int>(std::find(values, values + cols, best) - values), y};
  }
  return {};
}

[[gnu::target("avx2")]] IntPoint best_penalized_cell_avx2(const Table2D<double>& scores, const double* row_max,
                                                         double scale, const NeighbourSums& s, PenaltyWork& w) {
  return best_penalized_cell(scores, row_max, scale, s, w);
}
IntPoint best_penalized_cell_base(const Table2D<double>& scores, const double* row_max, double scale,
                                  const NeighbourSums& s, PenaltyWork& w) {
  return best_penalized_cell(scores, row_max, scale, s, w);
}

}  // namespace

WindowLayout::WindowLayout(const RegionMotionEngine& engine)
    : smallest_(engine.Regions.size()),
      rows_first_(engine.Regions.size() + 1, 0),
      neighbours_first_(engine.Regions.size() + 1, 0) {
  const std::size_t count = engine.Regions.size();
  for (std::size_t i = 0; i < count; ++i) {
    const RegionRecord& r = engine.Regions[i];
    rows_first_[i + 1] = rows_first_[i] + static_cast<std::size_t>(r.Scores.Rows());
    neighbours_first_[i + 1] = neighbours_first_[i] + r.Neighbours.size();
  }
  row_max_.resize(rows_first_[count]);
  neighbours_.resize(neighbours_first_[count]);
  for_region_bands(count, [&](std::size_t first, std::size_t end) {
    for (std::size_t i = first; i < end; ++i) {
      const RegionRecord& r = engine.Regions[i];
      smallest_[i] = min_cell(r.Scores);
      double* m = row_max_.data() + rows_first_[i];
      for (int y = 0; y < r.Scores.Rows(); ++y) m[y] = largest(r.Scores[y], r.Scores.Cols());
      int* at = neighbours_.data() + neighbours_first_[i];
      for (const auto& [label, j] : r.Neighbours) *at++ = j;
    }
  });
}

// A scan keeping strictly greater values, which replaces its choice at the n-th equal value
// with a draw: the ties before the last greater value still draw, but only the later ones
// can be chosen.
TieScan scan_ties(const Table2D<double>& table) {
  double best = std::numeric_limits<double>::lowest();
  TieScan scan;
  long ties = 0;
  for (int y = 0; y < table.Rows(); ++y)
    for (int x = 0; x < table.Cols(); ++x) {
      const double v = table[y][x];
      if (v > best) {
        best = v;
        scan.largest = {x, y};
        ties = 1;
        scan.draws_before += static_cast<long>(scan.ties.size());
        scan.ties.clear();
      } else if (v == best) {
        scan.ties.push_back({{x, y}, ++ties});
      }
    }
  return scan;
}

IntPoint choose_tie(const TieScan& scan) {
  for (long k = 0; k < scan.draws_before; ++k) tie_rand();
  IntPoint result = scan.largest;
  for (const auto& [cell, ties] : scan.ties)
    if (static_cast<long>(tie_rand()) * ties <= tie_rand_max) result = cell;
  return result;
}

IntPoint argmax_random_tie(const Table2D<double>& table) { return choose_tie(scan_ties(table)); }

void add_shifted_window(Table2D<double>& table, double weight, const Table2D<double>& window,
                        int shift_x, int shift_y, double fill) {
  const double outside = weight * fill;
  const int cols = table.Cols();
  for (int y = 0; y < table.Rows(); ++y) {
    double* __restrict row = table[y];
    const int wy = y - shift_y;
    // The columns whose window cell exists: [x_first, x_end).
    const bool row_inside = wy >= 0 && wy < window.Rows();
    const int x_first = row_inside ? std::clamp(shift_x, 0, cols) : cols;
    const int x_end = row_inside ? std::clamp(shift_x + window.Cols(), x_first, cols) : cols;
    for (int x = 0; x < x_first; ++x) row[x] += outside;
    if (x_first < x_end) {
      const double* __restrict w = window[wy] + (x_first - shift_x);
      for (int x = x_first; x < x_end; ++x) row[x] += weight * w[x - x_first];
    }
    for (int x = x_end; x < cols; ++x) row[x] += outside;
  }
}

void initial_displacements(RegionMotionEngine& engine, const WindowLayout& layout, float weight) {
  const std::size_t count = engine.Regions.size();
  // Each region's sum of windows reads the others' windows only, so the sums are made and
  // scanned on the threads; the choices draw from the tie generator and stay in region order.
  std::vector<TieScan> scans(count);
  for_region_bands(count, [&](std::size_t first, std::size_t end) {
    Table2D<double> t;
    for (std::size_t i = first; i < end; ++i) {
      const RegionRecord& r = engine.Regions[i];
      t.Make(r.Scores.Rows(), r.Scores.Cols(), 0.0);
      t.Cells() = r.Scores.Cells();
      const int* neighbours = layout.Neighbours(i);
      for (std::size_t k = 0; k < layout.NeighbourCount(i); ++k) {
        const RegionRecord& n = engine.Regions[neighbours[k]];
        const int sx = (n.Seed.x - n.WindowOffset.x) - (r.Seed.x - r.WindowOffset.x);
        const int sy = (n.Seed.y - n.WindowOffset.y) - (r.Seed.y - r.WindowOffset.y);
        add_shifted_window(t, weight, n.Scores, sx, sy, layout.Smallest(neighbours[k]));
      }
      scans[i] = scan_ties(t);
    }
  });
  for (std::size_t i = 0; i < count; ++i) {
    RegionRecord& r = engine.Regions[i];
    const IntPoint best = choose_tie(scans[i]);
    r.Choice = {best.x - r.WindowOffset.x, best.y - r.WindowOffset.y};
  }
}

namespace {

// What the maximization's passes hand on, region by region: the displacement and the score of
// each region's choice.
struct Choices {
  std::vector<IntPoint> moved;
  std::vector<double> cells;

  explicit Choices(std::size_t count) : moved(count), cells(count, 0.0) {}
  void Set(std::size_t i, const RegionRecord& r) { Set(i, r, chosen_score(r)); }
  void Set(std::size_t i, const RegionRecord& r, double cell) {
    moved[i] = displacement(r);
    cells[i] = cell;
  }
};

Choices present_choices(const RegionMotionEngine& engine) {
  Choices c(engine.Regions.size());
  for_chosen_scores(engine.Regions, [&](std::size_t i, double cell) { c.Set(i, engine.Regions[i], cell); });
  return c;
}

// F for the choices. Its sums run in region order, the scores as MotionQuality sums them, the
// neighbour terms one region's after another's: so they round the same on any number of
// threads. The terms read only the compact displacements and cost little beside the sum's own
// chain of additions, which no pass on the threads could shorten.
double evaluate_functional(const WindowLayout& layout, const Choices& choices, float& mu, bool may_update,
                           const CoherentMotionParams& params) {
  // The two sums' chains of additions run side by side in one loop.
  double fc = 0.0, fd = 0.0;
  for (std::size_t i = 0; i < choices.moved.size(); ++i) {
    fc += choices.cells[i];
    const IntPoint d = choices.moved[i];
    const std::size_t n = layout.NeighbourCount(i);
    const int* neighbours = layout.Neighbours(i);
    const double inv = 1.0 / static_cast<double>(n);
    for (std::size_t k = 0; k < n; ++k) {
      const IntPoint e = choices.moved[neighbours[k]];
      const int dx = d.x - e.x, dy = d.y - e.y;
      fd += -static_cast<double>(dx * dx + dy * dy) * inv;
    }
  }
  if (params.MuMode == 2 || (params.MuMode == 1 && may_update)) {
    const double w = params.ScoreShare;
    if (w == 0.0) {
      mu = 1e10f;
    } else if (fd == 0.0) {
      mu = 0.0f;
    } else {
      mu = static_cast<float>((1.0 - w) * fc / (w * fd));
    }
  }
  std::clog << "mu=" << static_cast<double>(mu) << "\t\tFc=" << fc << "\tFd=" << fd << std::endl;
  return fc + mu * fd;
}

using BestCell = IntPoint (*)(const Table2D<double>&, const double*, double, const NeighbourSums&, PenaltyWork&);

void improve_displacement(RegionRecord& r, const int* neighbours, std::size_t n, const std::vector<IntPoint>& snapshot,
                          const double* row_max, float mu, BestCell best_cell, PenaltyWork& work) {
  const double scale = n == 0 ? 0.0 : mu / static_cast<double>(n);
  // Q(x, y) = sum over neighbours of (x - tx)^2 + (y - ty)^2, expanded so that a cell costs
  // the same whatever the number of neighbours.
  long long sx = 0, sy = 0, sxx = 0, syy = 0;
  for (std::size_t k = 0; k < n; ++k) {
    const long long tx = snapshot[neighbours[k]].x - r.Seed.x + r.WindowOffset.x;
    const long long ty = snapshot[neighbours[k]].y - r.Seed.y + r.WindowOffset.y;
    sx += tx, sy += ty, sxx += tx * tx, syy += ty * ty;
  }
  const IntPoint winner =
      best_cell(r.Scores, row_max, scale, {static_cast<long long>(n), sx, sy, sxx, syy}, work);
  r.Choice = {winner.x - r.WindowOffset.x, winner.y - r.WindowOffset.y};
}

// Each region's choice depends only on the snapshot of the displacements: the regions are
// split over the threads, and each hands its new choice on in `out`.
void improve(RegionMotionEngine& engine, const WindowLayout& layout, const std::vector<IntPoint>& snapshot, float mu,
             Choices& out) {
  const BestCell best_cell = __builtin_cpu_supports("avx2") ? best_penalized_cell_avx2 : best_penalized_cell_base;
  const std::size_t count = engine.Regions.size();
  for_region_bands(count, [&](std::size_t first, std::size_t end) {
    // Kept by each thread from step to step: a band's work tables are otherwise made afresh
    // on every step.
    thread_local PenaltyWork work;
    for (std::size_t i = first; i < end; ++i) {
      // The next region's window lies elsewhere in the memory: its first rows are fetched while
      // this one is searched.
      if (i + 1 < end && !engine.Regions[i + 1].Scores.Empty()) {
        const char* next = reinterpret_cast<const char*>(engine.Regions[i + 1].Scores.Cells().data());
        for (int line = 0; line < 4; ++line) __builtin_prefetch(next + 64 * line);
      }
      RegionRecord& r = engine.Regions[i];
      improve_displacement(r, layout.Neighbours(i), layout.NeighbourCount(i), snapshot, layout.RowMax(i), mu,
                           best_cell, work);
      out.Set(i, r);
    }
  });
}

}  // namespace

void improve_displacements(RegionMotionEngine& engine, const WindowLayout& layout, float mu) {
  Choices next(engine.Regions.size());
  improve(engine, layout, present_choices(engine).moved, mu, next);
}

void maximize_functional(RegionMotionEngine& engine, const WindowLayout& layout, const CoherentMotionParams& params) {
  // The choices of the last evaluation: the snapshot the next improvement reads.
  Choices now = present_choices(engine), next(engine.Regions.size());
  float mu = params.InitialMu;
  double f = evaluate_functional(layout, now, mu, true, params);
  std::clog << "F(initial approximation) = " << f << std::endl;
  for (int i = 0;; ++i) {
    if (i == params.MaxIterations) {
      std::clog << "maximum iterations number exceeded." << std::endl;
      return;
    }
    if (f == 0.0 || std::isnan(f)) return;
    improve(engine, layout, now.moved, mu, next);
    std::swap(now, next);
    const float mu_prev = mu;
    const double f_new = evaluate_functional(layout, now, mu, false, params);
    std::clog << "F(step " << i << ") = " << f_new << std::endl;
    if (mu <= 0.0f && mu_prev <= 0.0f) {
      std::clog << "functional and mu values were changed too little on previous iteration." << std::endl;
      return;
    }
    const double mu_change = (static_cast<double>(mu) - mu_prev) /
                             std::max(std::fabs(static_cast<double>(mu)), std::fabs(static_cast<double>(mu_prev)));
    if (!(mu_change >= params.RelativeTolerance) && (f_new - f) / std::fabs(f) < params.RelativeTolerance) {
      std::clog << "functional and mu values were changed too little on previous iteration." << std::endl;
      return;
    }
    f = f_new;
  }
}
