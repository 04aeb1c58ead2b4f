#include "tracking/score_windows.h"

#include <algorithm>
#include <cmath>

namespace {

// Largest squared distance of two colours of bytes over three channels.
constexpr double max_colour_distance = 3.0 * 255.0 * 255.0;

template <class Error>
void accumulate_scores(int key_colour_mode, int score_kind, Error error, RegionMotionEngine& engine,
                       const FloatImage& key, const FloatImage& next, int r) {
  engine.PrepareWindows(r);
  const int w_side = 2 * r + 1;
  // Each pixel adds 1 to a run of cells in a window row; the runs are kept as start and end
  // marks and summed up once at the end, which leaves the inner loop a single store.
  std::vector<std::vector<int>> runs(engine.Regions.size(), std::vector<int>(w_side * (w_side + 1), 0));
  const int width = static_cast<int>(next.width);
  const int height = static_cast<int>(next.height);
  for (int y = 0; y < engine.MapHeight; ++y) {
    for (int x = 0; x < engine.MapWidth; ++x) {
      const int i = engine.MapAt(x, y);
      if (i < 0) continue;
      RegionRecord& region = engine.Regions[i];
      const img::bgra_float& p = key.rows[y][x];
      const double k0 = key_colour_mode == 0 ? p.b : region.MeanColour[0];
      const double k1 = key_colour_mode == 0 ? p.g : region.MeanColour[1];
      const double k2 = key_colour_mode == 0 ? p.r : region.MeanColour[2];
      const double variance = region.Variance;
      const int x0 = x + region.Seed.x - r;
      // Candidates left of the image are skipped like those right of it; the pixel still
      // counts for the columns whose candidates lie inside.
      const int k_first = std::max(0, -x0);
      const int k_end = std::min(w_side, width - x0);
      if (k_first >= k_end) continue;
      for (int j = 0; j < w_side; ++j) {
        const int yy = y + region.Seed.y - r + j;
        if (yy < 0) continue;
        if (yy >= height) break;
        const img::bgra_float* __restrict q = next.rows[yy] + x0;
        double* __restrict scores = region.Scores[j];
        for (int k = k_first; k < k_end; ++k) {
          const double d0 = k0 - q[k].b;
          const double d1 = k1 - q[k].g;
          const double d2 = k2 - q[k].r;
          scores[k] -= error(d0 * d0 + d1 * d1 + d2 * d2, variance);
        }
        int* marks = &runs[i][j * (w_side + 1)];
        ++marks[k_first];
        --marks[k_end];
      }
    }
  }
  for (std::size_t i = 0; i < engine.Regions.size(); ++i) {
    Table2D<int>& counts = engine.Regions[i].Counts;
    for (int j = 0; j < w_side; ++j) {
      int running = 0;
      for (int k = 0; k < w_side; ++k) counts[j][k] = running += runs[i][j * (w_side + 1) + k];
    }
  }
  const double worst = -worst_error(score_kind);
  for (RegionRecord& region : engine.Regions) {
    std::vector<double>& scores = region.Scores.Cells();
    const std::vector<int>& counts = region.Counts.Cells();
    for (std::size_t c = 0; c < scores.size(); ++c) scores[c] = counts[c] > 0 ? scores[c] / counts[c] : worst;
  }
}

}  // namespace

double worst_error(int score_kind) { return score_kind == 0 ? max_colour_distance : 1.0; }

void score_windows(int key_colour_mode, int score_kind, RegionMotionEngine& engine,
                   const FloatImage& key, const FloatImage& next, int radius) {
  switch (score_kind) {
    case 0:
      return accumulate_scores(key_colour_mode, 0, [](double d2, double) { return d2; }, engine,
                               key, next, radius);
    case 1:
      return accumulate_scores(
          key_colour_mode, 1, [](double d2, double v) { return std::min(d2 * (1.0 / v), 1.0); },
          engine, key, next, radius);
    case 2:
      return accumulate_scores(key_colour_mode, 2, [](double d2, double v) { return d2 / (v + d2); },
                               engine, key, next, radius);
    default:
      return;
  }
}

void RegionMotionEngine::ComputeStatistics(bool with_factor, float factor) {
  if (StatsValid && StatsWithFactor == with_factor) return;
  for (RegionRecord& r : Regions) {
    r.MeanColour[0] = r.MeanColour[1] = r.MeanColour[2] = 0.0f;
    r.Variance = 0.0;
  }
  const FloatImage& key = *KeyImage;
  for (int y = 0; y < MapHeight; ++y)
    for (int x = 0; x < MapWidth; ++x) {
      const int i = MapAt(x, y);
      if (i < 0) continue;
      const img::bgra_float& p = key.rows[y][x];
      float* m = Regions[i].MeanColour;
      m[0] += p.b, m[1] += p.g, m[2] += p.r;
    }
  for (RegionRecord& r : Regions) {
    const double inv = 1.0 / r.PixelCount;
    for (float& m : r.MeanColour) m = static_cast<float>(m * inv);
  }
  for (int y = 0; y < MapHeight; ++y)
    for (int x = 0; x < MapWidth; ++x) {
      const int i = MapAt(x, y);
      if (i < 0) continue;
      const img::bgra_float& p = key.rows[y][x];
      const float* m = Regions[i].MeanColour;
      const double d0 = p.b - m[0], d1 = p.g - m[1], d2 = p.r - m[2];
      Regions[i].Variance += d0 * d0 + d1 * d1 + d2 * d2;
    }
  for (RegionRecord& r : Regions) {
    r.Variance = r.PixelCount > 1 ? r.Variance / (r.PixelCount - 1) : 0.0;
    if (with_factor) {
      const double v = r.Variance * factor;
      r.Variance = v == 0.0 ? 0.00001 : v;
    }
  }
  StatsValid = true;
  StatsWithFactor = with_factor;
}

void RegionMotionEngine::ComputeScoreWindows(const FloatImage& next, const ScoreParams& params) {
  ComputeStatistics(true, params.VarianceFactor);
  switch (params.MatchingMethod) {
    case 0:
      score_windows(params.KeyColorMode, params.ScoreKind, *this, *KeyImage, next, params.SearchRadius);
      return;
    case 1:
      MatchScoreSurfaces(next, params);
      return;
    case 2:
    case 3:
      MatchWithProfiles(next, params);
      return;
    default:
      return;
  }
}

void RegionMotionEngine::MatchScoreSurfaces(const FloatImage& next, const ScoreParams& params) {
  // Under another error function the windows keep what they held.
  if (params.ScoreKind < 0 || params.ScoreKind > 2) return;
  const int r1 = params.FirstPassRadius;
  const int radius = params.SearchRadius;
  std::vector<IntPoint> seeds;
  for (RegionRecord& r : Regions) {
    seeds.push_back(r.Seed);
    r.Seed = {};
  }
  score_windows(params.KeyColorMode, params.ScoreKind, *this, *KeyImage, *KeyImage, r1);
  std::vector<Table2D<double>> self(Regions.size());
  for (std::size_t i = 0; i < Regions.size(); ++i) {
    self[i] = std::move(Regions[i].Scores);
    Regions[i].Seed = seeds[i];
  }
  score_windows(params.KeyColorMode, params.ScoreKind, *this, *KeyImage, next, radius + r1);
  const int side = 2 * radius + 1;
  const int self_side = 2 * r1 + 1;
  for (std::size_t i = 0; i < Regions.size(); ++i) {
    RegionRecord& region = Regions[i];
    region.ReleaseCounts();
    const Table2D<double>& m = region.Scores;
    const Table2D<double>& s = self[i];
    Table2D<double> t;
    t.Make(side, side, 0.0);
    for (int u = 0; u < side; ++u)
      for (int v = 0; v < side; ++v) {
        double sum = 0.0;
        for (int a = 0; a < self_side; ++a)
          for (int b = 0; b < self_side; ++b) sum += std::fabs(m[u + a][v + b] - s[a][b]);
        t[u][v] = -sum;
      }
    region.Scores = std::move(t);
    region.WindowOffset = {radius, radius};
  }
}
