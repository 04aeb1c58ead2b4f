#include "tracking/coherent_motion.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <limits>

#include "tracking/tie_random.h"

namespace {

IntPoint displacement(const RegionRecord& r) { return {r.Seed.x + r.Choice.x, r.Seed.y + r.Choice.y}; }

double min_cell(const Table2D<double>& t) {
  const std::vector<double>& cells = t.Cells();
  return cells.empty() ? 0.0 : *std::min_element(cells.begin(), cells.end());
}

}  // namespace

IntPoint argmax_random_tie(const Table2D<double>& table) {
  double best = std::numeric_limits<double>::lowest();
  IntPoint result;
  long ties = 0;
  for (int y = 0; y < table.Rows(); ++y)
    for (int x = 0; x < table.Cols(); ++x) {
      const double v = table[y][x];
      if (v > best) {
        best = v;
        result = {x, y};
        ties = 1;
      } else if (v == best) {
        ++ties;
        if (static_cast<long>(tie_rand()) * ties <= tie_rand_max) result = {x, y};
      }
    }
  return result;
}

void add_shifted_window(Table2D<double>& table, double weight, const Table2D<double>& window,
                        int shift_x, int shift_y, double fill) {
  for (int y = 0; y < table.Rows(); ++y)
    for (int x = 0; x < table.Cols(); ++x) {
      const int wy = y - shift_y, wx = x - shift_x;
      const bool inside = wy >= 0 && wy < window.Rows() && wx >= 0 && wx < window.Cols();
      table[y][x] += weight * (inside ? window[wy][wx] : fill);
    }
}

void initial_displacements(RegionMotionEngine& engine, float weight) {
  std::vector<double> smallest(engine.Regions.size());
  for (std::size_t i = 0; i < engine.Regions.size(); ++i) smallest[i] = min_cell(engine.Regions[i].Scores);
  for (RegionRecord& r : engine.Regions) {
    Table2D<double> t;
    t.Make(r.Scores.Rows(), r.Scores.Cols(), 0.0);
    t.Cells() = r.Scores.Cells();
    for (const auto& [label, j] : r.Neighbours) {
      const RegionRecord& n = engine.Regions[j];
      const int sx = (n.Seed.x - n.WindowOffset.x) - (r.Seed.x - r.WindowOffset.x);
      const int sy = (n.Seed.y - n.WindowOffset.y) - (r.Seed.y - r.WindowOffset.y);
      add_shifted_window(t, weight, n.Scores, sx, sy, smallest[j]);
    }
    const IntPoint best = argmax_random_tie(t);
    r.Choice = {best.x - r.WindowOffset.x, best.y - r.WindowOffset.y};
  }
}

double evaluate_functional(RegionMotionEngine& engine, float& mu, bool may_update,
                           const CoherentMotionParams& params) {
  const double fc = engine.MotionQuality();
  double fd = 0.0;
  for (const RegionRecord& r : engine.Regions) {
    if (r.Neighbours.empty()) continue;
    const IntPoint d = displacement(r);
    const double inv = 1.0 / static_cast<double>(r.Neighbours.size());
    for (const auto& [label, j] : r.Neighbours) {
      const IntPoint e = displacement(engine.Regions[j]);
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

void improve_displacements(RegionMotionEngine& engine, float mu) {
  std::vector<IntPoint> snapshot;
  snapshot.reserve(engine.Regions.size());
  for (const RegionRecord& r : engine.Regions) snapshot.push_back(displacement(r));
  for (RegionRecord& r : engine.Regions) {
    const long long n = static_cast<long long>(r.Neighbours.size());
    const double scale = n == 0 ? 0.0 : mu / static_cast<double>(n);
    // Q(x, y) = sum over neighbours of (x - tx)^2 + (y - ty)^2, expanded so that a cell costs
    // the same whatever the number of neighbours.
    long long sx = 0, sy = 0, sxx = 0, syy = 0;
    for (const auto& [label, j] : r.Neighbours) {
      const long long tx = snapshot[j].x - r.Seed.x + r.WindowOffset.x;
      const long long ty = snapshot[j].y - r.Seed.y + r.WindowOffset.y;
      sx += tx, sy += ty, sxx += tx * tx, syy += ty * ty;
    }
    double best = std::numeric_limits<double>::lowest();
    IntPoint winner;
    for (int y = 0; y < r.Scores.Rows(); ++y) {
      const long long qy = n * y * y - 2 * y * sy + syy;
      const double* scores = r.Scores[y];
      for (int x = 0; x < r.Scores.Cols(); ++x) {
        const long long q = qy + n * x * x - 2 * x * sx + sxx;
        const double value = scores[x] - scale * static_cast<double>(q);
        if (value > best) {
          best = value;
          winner = {x, y};
        }
      }
    }
    r.Choice = {winner.x - r.WindowOffset.x, winner.y - r.WindowOffset.y};
  }
}

void maximize_functional(RegionMotionEngine& engine, const CoherentMotionParams& params) {
  float mu = params.InitialMu;
  double f = evaluate_functional(engine, mu, true, params);
  std::clog << "F(initial approximation) = " << f << std::endl;
  for (int i = 0;; ++i) {
    if (i == params.MaxIterations) {
      std::clog << "maximum iterations number exceeded." << std::endl;
      return;
    }
    if (f == 0.0 || std::isnan(f)) return;
    improve_displacements(engine, mu);
    const float mu_prev = mu;
    const double f_new = evaluate_functional(engine, mu, false, params);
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
