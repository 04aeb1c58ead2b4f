#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <sstream>
#include <thread>

#include "tests/tracking/log_capture.h"
#include "tests/tracking/synthetic_sequence.h"
#include "tracking/internal/coherent_motion.h"
#include "tracking/internal/float_image.h"
#include "tracking/internal/motion_text.h"
#include "tracking/internal/point_pair_sums.h"
#include "tracking/internal/region_motion_engine.h"
#include "tracking/internal/score_windows.h"
#include "tracking/internal/tie_random.h"

namespace {

using synthetic::Affine;


FloatImage solid(unsigned w, unsigned h, float v) {
  FloatImage im(w, h);
  for (unsigned y = 0; y < h; ++y)
    for (unsigned x = 0; x < w; ++x) im.rows[y][x] = {v, v, v, 0};
  return im;
}

TEST(TieRandom, IsTheFifteenBitGeneratorStartingFromOneOnEachThread) {
  tie_rand_restart();
  const int expected[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358};
  for (int v : expected) EXPECT_EQ(tie_rand(), v);
  int first_on_new_thread = -1;
  std::thread([&] { first_on_new_thread = tie_rand(); }).join();
  EXPECT_EQ(first_on_new_thread, 41);
  EXPECT_EQ(tie_rand(), 26962);  // this thread's sequence went on undisturbed
}

TEST(ScoreWindows, PixelAtTheLeftEdgeCountsForItsCandidatesInsideTheImage) {
  // One region of one pixel at (0, 1) of colour 10; the next frame has that colour at (1, 1).
  img::image<int> labels(6, 3);
  for (unsigned y = 0; y < 3; ++y)
    for (unsigned x = 0; x < 6; ++x) labels.rows[y][x] = (x == 0 && y == 1) ? 7 : 0;
  RegionMotionEngine e;
  e.BuildRegions(labels);
  FloatImage key = solid(6, 3, 0.0f), next = solid(6, 3, 0.0f);
  key.rows[1][0] = {10, 10, 10, 0};
  next.rows[1][1] = {10, 10, 10, 0};
  e.KeyImage = &key;
  score_windows(0, 0, e, key, next, 1);
  const RegionRecord& r = e.Regions.at(0);
  EXPECT_EQ(r.Scores[1][2], 0.0);     // displacement (+1, 0): the match
  EXPECT_EQ(r.Scores[1][1], -300.0);  // (0, 0): three channels 10 apart
  // Displacement (-1, *) lies outside the next frame: no evidence, the worst score.
  for (int j = 0; j < 3; ++j) EXPECT_EQ(r.Scores[j][0], -worst_error(0));
  EXPECT_EQ(argmax_random_tie(r.Scores).x, 2);
}

// Byte colours take the integer path of the squared-distance windows; the same colours half a
// level up have the same differences but take the general floating-point loop. Both must give
// the same windows, bit for bit, wherever the candidates leave the image, for windows of every
// width the integer path handles apart (one, two and five vectors a row, and wider), for a mask
// over the whole image and for one inside it (the integer path holds only the part of the next
// image that the candidates reach).
TEST(ScoreWindows, ByteColoursScoreAsTheGeneralLoopDoes) {
  const unsigned w = 97, h = 71;
  img::image<int> whole(w, h), inside(w, h);
  for (unsigned y = 0; y < h; ++y)
    for (unsigned x = 0; x < w; ++x) {
      whole.rows[y][x] = (x == 5 && y > 2) ? 0 : 1 + int(x / 9) + 10 * int(y / 7);
      inside.rows[y][x] = x >= 40 && x < 71 && y >= 30 && y < 49 ? whole.rows[y][x] : 0;
    }
  FloatImage key(w, h), next(w, h), key_half(w, h), next_half(w, h);
  unsigned state = 7;
  const auto byte = [&] { return float((state = state * 1103515245u + 12345u) >> 24); };
  for (unsigned y = 0; y < h; ++y)
    for (unsigned x = 0; x < w; ++x) {
      key.rows[y][x] = {byte(), byte(), byte(), 0};
      next.rows[y][x] = {byte(), byte(), byte(), 0};
      const auto half = [](img::bgra_float p) { return img::bgra_float{p.b + 0.5f, p.g + 0.5f, p.r + 0.5f, 0}; };
      key_half.rows[y][x] = half(key.rows[y][x]);
      next_half.rows[y][x] = half(next.rows[y][x]);
    }
  const struct {
    int radius;
    IntPoint seed;
  } cases[] = {{0, {0, 0}},  {3, {0, 0}},   {4, {-6, 2}}, {7, {9, -5}},
               {5, {40, 0}}, {2, {0, -30}}, {17, {1, 2}}, {23, {-2, 0}}};
  for (const img::image<int>* labels : {&whole, &inside}) {
    SCOPED_TRACE(labels == &whole ? "whole image" : "inside");
    for (const auto& c : cases) {
      SCOPED_TRACE(c.radius);
      RegionMotionEngine bytes, halves;
      bytes.BuildRegions(*labels);
      halves.BuildRegions(*labels);
      for (RegionRecord& r : bytes.Regions) r.Seed = c.seed;
      for (RegionRecord& r : halves.Regions) r.Seed = c.seed;
      score_windows(0, 0, bytes, key, next, c.radius);
      score_windows(0, 0, halves, key_half, next_half, c.radius);
      ASSERT_EQ(bytes.Regions.size(), halves.Regions.size());
      for (std::size_t i = 0; i < bytes.Regions.size(); ++i) {
        EXPECT_EQ(bytes.Regions[i].Scores.Cells(), halves.Regions[i].Scores.Cells()) << "region " << i;
        EXPECT_EQ(bytes.Regions[i].Counts.Cells(), halves.Regions[i].Counts.Cells()) << "region " << i;
      }
    }
  }
}

// Each region's mean colour and variance: float sums of its pixels in raster order, then double
// sums of the squared differences from the mean, with the variance factor applied once.
TEST(ScoreWindows, StatisticsAreThePlainRasterSums) {
  const unsigned w = 61, h = 43;
  img::image<int> labels(w, h);
  for (unsigned y = 0; y < h; ++y)
    for (unsigned x = 0; x < w; ++x) labels.rows[y][x] = (x + y) % 11 == 0 ? 0 : 1 + int((x * 7 + y * 3) / 20 % 13);
  FloatImage key(w, h);
  std::mt19937 random(5);
  std::uniform_real_distribution<float> colour(0.0f, 255.0f);
  for (unsigned y = 0; y < h; ++y)
    for (unsigned x = 0; x < w; ++x) key.rows[y][x] = {colour(random), colour(random), colour(random), 0};
  for (const bool with_factor : {false, true}) {
    RegionMotionEngine e;
    e.BuildRegions(labels);
    e.KeyImage = &key;
    e.ComputeStatistics(with_factor, 0.3f);
    for (std::size_t i = 0; i < e.Regions.size(); ++i) {
      const RegionRecord& r = e.Regions[i];
      float m[3] = {0.0f, 0.0f, 0.0f};
      for (unsigned y = 0; y < h; ++y)
        for (unsigned x = 0; x < w; ++x)
          if (e.RegionAt(int(x), int(y)) == int(i)) {
            const img::bgra_float p = key.rows[y][x];
            m[0] += p.b, m[1] += p.g, m[2] += p.r;
          }
      for (float& v : m) v = static_cast<float>(v * (1.0 / r.PixelCount));
      double variance = 0.0;
      for (unsigned y = 0; y < h; ++y)
        for (unsigned x = 0; x < w; ++x)
          if (e.RegionAt(int(x), int(y)) == int(i)) {
            const img::bgra_float p = key.rows[y][x];
            const double d0 = p.b - m[0], d1 = p.g - m[1], d2 = p.r - m[2];
            variance += d0 * d0 + d1 * d1 + d2 * d2;
          }
      variance /= r.PixelCount - 1;
      if (with_factor) variance *= 0.3f;
      EXPECT_EQ((std::vector<float>{r.MeanColour, r.MeanColour + 3}), (std::vector<float>{m, m + 3})) << "region " << i;
      EXPECT_EQ(r.Variance, variance) << "region " << i;
    }
  }
}

// Matching score surfaces: each cell is minus the sum, in order of the self window's rows and
// then columns, of the absolute differences between the self window and the shifted window of
// the next frame. Every window side the regions can have is checked against that definition.
TEST(ScoreWindows, SurfaceMatchingSumsTheSelfWindowInOrder) {
  const unsigned w = 41, h = 29;
  img::image<int> labels(w, h);
  for (unsigned y = 0; y < h; ++y)
    for (unsigned x = 0; x < w; ++x) labels.rows[y][x] = 1 + int(x / 10) + 10 * int(y / 8);
  FloatImage key(w, h), next(w, h);
  unsigned state = 3;
  const auto byte = [&] { return float((state = state * 1103515245u + 12345u) >> 24); };
  for (unsigned y = 0; y < h; ++y)
    for (unsigned x = 0; x < w; ++x) {
      key.rows[y][x] = {byte(), byte(), byte(), 0};
      next.rows[y][x] = {byte(), byte(), byte(), 0};
    }
  // A next frame of colours that are not bytes takes the general loop.
  FloatImage halves(w, h);
  for (unsigned y = 0; y < h; ++y)
    for (unsigned x = 0; x < w; ++x) {
      const img::bgra_float p = next.rows[y][x];
      halves.rows[y][x] = {p.b + 0.5f, p.g, p.r, 0};
    }
  for (const auto& [frame, radius] : {std::pair{&next, 0}, {&next, 1}, {&next, 2}, {&next, 3}, {&next, 5},
                                      {&next, 8}, {&next, 15}, {&next, 16}, {&halves, 0}, {&halves, 3}}) {
    SCOPED_TRACE(radius);
    SCOPED_TRACE(frame == &next ? "bytes" : "not bytes");
    ScoreParams params;
    params.SearchRadius = radius;
    const int r1 = params.FirstPassRadius;
    RegionMotionEngine self, wide, matched;
    for (RegionMotionEngine* e : {&self, &wide, &matched}) {
      e->BuildRegions(labels);
      e->KeyImage = &key;
      for (RegionRecord& r : e->Regions) r.Seed = {1, -2};
    }
    for (RegionRecord& r : self.Regions) r.Seed = {};
    score_windows(0, 0, self, key, key, r1);
    score_windows(0, 0, wide, key, *frame, radius + r1);
    matched.ComputeScoreWindows(*frame, params);
    for (std::size_t i = 0; i < matched.Regions.size(); ++i) {
      const Table2D<double>& s = self.Regions[i].Scores;
      const Table2D<double>& m = wide.Regions[i].Scores;
      const Table2D<double>& t = matched.Regions[i].Scores;
      ASSERT_EQ(t.Rows(), 2 * radius + 1);
      ASSERT_EQ(t.Cols(), 2 * radius + 1);
      for (int u = 0; u < t.Rows(); ++u)
        for (int v = 0; v < t.Cols(); ++v) {
          double sum = 0.0;
          for (int a = 0; a < s.Rows(); ++a)
            for (int b = 0; b < s.Cols(); ++b) sum += std::fabs(m[u + a][v + b] - s[a][b]);
          ASSERT_EQ(t[u][v], -sum) << "region " << i << ", cell " << u << ", " << v;
        }
    }
  }
}

// An engine keeps its regions' windows against the key between frames: frame after frame, and
// across changes of the settings, the key image and the regions, each frame's windows must equal
// those of an engine made for that frame alone.
TEST(ScoreWindows, SurfaceMatchingOverFramesEqualsAFreshEngineEachFrame) {
  const unsigned w = 41, h = 29;
  img::image<int> blocks(w, h), strips(w, h);
  for (unsigned y = 0; y < h; ++y)
    for (unsigned x = 0; x < w; ++x) {
      blocks.rows[y][x] = 1 + int(x / 10) + 10 * int(y / 8);
      strips.rows[y][x] = 1 + int(y / 5);
    }
  unsigned state = 11;
  const auto random_image = [&] {
    FloatImage im(w, h);
    const auto byte = [&] { return float((state = state * 1103515245u + 12345u) >> 24); };
    for (unsigned y = 0; y < h; ++y)
      for (unsigned x = 0; x < w; ++x) im.rows[y][x] = {byte(), byte(), byte(), 0};
    return im;
  };
  const FloatImage keys[] = {random_image(), random_image()};
  const FloatImage nexts[] = {random_image(), random_image()};
  const struct {
    int key, next;
    bool strip_regions;
    int radius, first_pass, score_kind, colour_mode;
    IntPoint seed;
  } frames[] = {
      {0, 0, false, 3, 2, 0, 0, {0, 0}},   {0, 1, false, 5, 2, 0, 0, {1, -2}},
      {0, 0, false, 3, 1, 0, 0, {0, 0}},   {0, 1, false, 3, 1, 1, 0, {2, 0}},
      {0, 0, false, 3, 1, 2, 1, {0, 1}},   {1, 0, false, 3, 1, 2, 1, {0, 1}},
      {1, 1, true, 2, 1, 2, 1, {-1, 0}},   {1, 0, true, 4, 2, 0, 0, {0, 0}},
      {0, 0, true, 4, 2, 0, 0, {0, 0}},  // only the key changes between byte windows
  };
  RegionMotionEngine kept;
  bool kept_strips = false;
  int kept_key = 0;
  FloatImage key;  // one image, as a key frame's, whose content changes
  key.assign(keys[0]);
  kept.BuildRegions(blocks);
  kept.KeyImage = &key;
  for (std::size_t f = 0; f < std::size(frames); ++f) {
    SCOPED_TRACE(f);
    const auto& c = frames[f];
    ScoreParams params;
    params.SearchRadius = c.radius;
    params.FirstPassRadius = c.first_pass;
    params.ScoreKind = c.score_kind;
    params.KeyColorMode = c.colour_mode;
    if (c.strip_regions != kept_strips) kept.BuildRegions(c.strip_regions ? strips : blocks);
    kept_strips = c.strip_regions;
    if (c.key != kept_key) {
      key.assign(keys[c.key]);
      kept.StatsValid = false;
    }
    kept_key = c.key;
    RegionMotionEngine fresh;
    fresh.BuildRegions(c.strip_regions ? strips : blocks);
    fresh.KeyImage = &keys[c.key];
    for (RegionMotionEngine* e : {&kept, &fresh}) {
      for (RegionRecord& r : e->Regions) r.Seed = c.seed;
      e->ComputeScoreWindows(nexts[c.next], params);
    }
    ASSERT_EQ(kept.Regions.size(), fresh.Regions.size());
    for (std::size_t i = 0; i < kept.Regions.size(); ++i)
      ASSERT_EQ(kept.Regions[i].Scores.Cells(), fresh.Regions[i].Scores.Cells()) << "region " << i;
  }
}

TEST(ScoreWindows, ErrorFunctionsOnAUniformRegion) {
  // A region of four pixels of colour 10 (variance 0); at displacement 0 two of them meet 10
  // and two meet 40, 30 apart in each channel.
  img::image<int> labels(2, 2);
  for (unsigned y = 0; y < 2; ++y)
    for (unsigned x = 0; x < 2; ++x) labels.rows[y][x] = 1;
  const FloatImage key = solid(2, 2, 10.0f);
  FloatImage next = solid(2, 2, 10.0f);
  next.rows[1][0] = next.rows[1][1] = {40, 40, 40, 0};
  const double d2 = 3 * 30.0 * 30.0;
  const struct {
    int kind;
    double score;
  } cases[] = {{0, -d2 / 2}, {1, -0.5}, {2, -0.5 * d2 / (0.00001 + d2)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    RegionMotionEngine e;
    e.BuildRegions(labels);
    e.KeyImage = &key;
    e.ComputeStatistics(true, 2.0f);
    EXPECT_EQ(e.Regions[0].Variance, 0.00001);
    score_windows(0, c.kind, e, key, next, 0);
    EXPECT_DOUBLE_EQ(e.Regions[0].Scores[0][0], c.score);
  }
  RegionMotionEngine e;
  e.BuildRegions(labels);
  score_windows(0, 3, e, key, next, 0);  // an unknown error function computes nothing
  EXPECT_TRUE(e.Regions[0].Scores.Empty());
  EXPECT_EQ(e.MotionQuality(), 0.0);
}

TEST(ScoreWindows, SurfaceMatchingFindsAWholePixelShift) {
  const unsigned w = 96, h = 80;
  synthetic::Sequence frames(w, h, {{0, Affine{}}, {1, Affine{3, -2, 1, 0, 0, 1}}});
  FloatImage key, next;
  img::to_float(key, *frames.Load(0));
  img::to_float(next, *frames.Load(1));
  RegionMotionEngine e;
  e.Segment(synthetic::rectangle_mask(w, h, 24, 24, 72, 56), 8);
  e.KeyImage = &key;
  e.SeedDisplacements(types::identity<double>());
  for (int method : {0, 1, 2, 3}) {
    SCOPED_TRACE(method);
    ScoreParams params;
    params.MatchingMethod = method;
    params.SearchRadius = 5;
    if (method >= 2) e.BuildProfiles(synthetic::rectangle_mask(w, h, 24, 24, 72, 56), 3);
    e.ComputeScoreWindows(next, params);
    if (method >= 2) e.RemoveProfiles();
    ASSERT_EQ(e.RegionCount(), 24);
    for (const RegionRecord& r : e.Regions) {
      const IntPoint best = argmax_random_tie(r.Scores);
      EXPECT_EQ(best.x - r.WindowOffset.x, 3);
      EXPECT_EQ(best.y - r.WindowOffset.y, -2);
    }
  }
}

// A 4 x 3 grid of regions with windows of radius 2 that all peak at displacement (1, 0), but
// region 5 has a stronger false peak at (-2, 2).
RegionMotionEngine grid_with_outlier() {
  RegionMotionEngine e;
  e.BuildRegions([] {
    img::image<int> labels(32, 24);
    for (unsigned y = 0; y < 24; ++y)
      for (unsigned x = 0; x < 32; ++x) labels.rows[y][x] = 1 + static_cast<int>(x / 8 + 4 * (y / 8));
    return labels;
  }());
  e.PrepareWindows(2);
  for (std::size_t i = 0; i < e.Regions.size(); ++i) {
    RegionRecord& r = e.Regions[i];
    for (int y = 0; y < 5; ++y)
      for (int x = 0; x < 5; ++x) r.Scores[y][x] = -10.0 * ((x - 3) * (x - 3) + (y - 2) * (y - 2)) - 5.0;
    if (i == 5) r.Scores[4][0] = -1.0;
  }
  return e;
}

TEST(CoherentMotion, NeighboursOverruleAFalsePeak) {
  CaptureLog log;
  tie_rand_restart();
  RegionMotionEngine e = grid_with_outlier();
  CoherentMotionParams params;
  params.InitialWeight = 0.0f;  // start from each window's own best cell
  // mu set once: re-set at every evaluation it would drop to 0 as soon as all agree, and the
  // outlier would swing back.
  params.MuMode = 1;
  const WindowLayout layout(e);
  initial_displacements(e, layout, params.InitialWeight);
  ASSERT_EQ(e.Regions[5].Choice, (IntPoint{-2, 2}));
  maximize_functional(e, layout, params);
  for (const RegionRecord& r : e.Regions) EXPECT_EQ(r.Choice, (IntPoint{1, 0}));
  EXPECT_NE(log.Text().find("F(step 0) = "), std::string::npos);
}

TEST(CoherentMotion, NoIterationsKeepsTheStart) {
  CaptureLog log;
  RegionMotionEngine e = grid_with_outlier();
  CoherentMotionParams params;
  params.MaxIterations = 0;
  const WindowLayout layout(e);
  initial_displacements(e, layout, 0.0f);
  maximize_functional(e, layout, params);
  EXPECT_EQ(e.Regions[5].Choice, (IntPoint{-2, 2}));
  const std::string text = log.Text();
  EXPECT_EQ(text.rfind("mu=", 0), 0u);
  EXPECT_NE(text.find("\nF(initial approximation) = "), std::string::npos);
  EXPECT_NE(text.find("\nmaximum iterations number exceeded.\n"), std::string::npos);
}

// Each region's new choice is the first cell, in row order, of the largest score less mu per
// neighbour times the squared distances to the neighbours' displacements; however the search
// is cut short, it must land on the cell a plain scan of every cell finds.
TEST(CoherentMotion, ImprovedChoiceIsTheFirstBestCellOfAPlainScan) {
  RegionMotionEngine e = grid_with_outlier();
  e.PrepareWindows(6);
  unsigned state = 11;
  const auto next = [&] { return (state = state * 1103515245u + 12345u) >> 20; };
  for (RegionRecord& r : e.Regions) {
    // Coarse random scores leave many equal cells; some rows are far below the rest.
    for (double& v : r.Scores.Cells()) v = -10.0 * static_cast<double>(next() % 8);
    r.Scores[static_cast<int>(next() % 13)][0] = -1e6;
    for (int x = 0; x < 13; ++x) r.Scores[static_cast<int>(next() % 13)][x] = -5e5;
    r.Seed = {static_cast<int>(next() % 5) - 2, static_cast<int>(next() % 5) - 2};
    r.Choice = {static_cast<int>(next() % 13) - 6, static_cast<int>(next() % 13) - 6};
  }
  const WindowLayout layout(e);
  for (float mu : {0.0f, 0.37f, 3.0f, 250.0f, -2.0f}) {
    SCOPED_TRACE(mu);
    std::vector<IntPoint> moved;
    for (const RegionRecord& r : e.Regions) moved.push_back({r.Seed.x + r.Choice.x, r.Seed.y + r.Choice.y});
    std::vector<IntPoint> expected;
    for (const RegionRecord& r : e.Regions) {
      const double scale = r.Neighbours.empty() ? 0.0 : mu / static_cast<double>(r.Neighbours.size());
      double best = std::numeric_limits<double>::lowest();
      IntPoint winner;
      for (int y = 0; y < 13; ++y)
        for (int x = 0; x < 13; ++x) {
          long long q = 0;
          for (const auto& [label, j] : r.Neighbours) {
            const long long dx = x - r.WindowOffset.x + r.Seed.x - moved[j].x;
            const long long dy = y - r.WindowOffset.y + r.Seed.y - moved[j].y;
            q += dx * dx + dy * dy;
          }
          const double value = r.Scores[y][x] - scale * static_cast<double>(q);
          if (value > best) best = value, winner = {x - r.WindowOffset.x, y - r.WindowOffset.y};
        }
      expected.push_back(winner);
    }
    improve_displacements(e, layout, mu);
    for (std::size_t i = 0; i < e.Regions.size(); ++i) EXPECT_EQ(e.Regions[i].Choice, expected[i]) << "region " << i;
  }
}

TEST(CoherentMotion, EqualMaximaAreChosenAboutEquallyOften) {
  Table2D<double> t;
  t.Make(2, 2, 0.0);
  t[0][1] = t[1][0] = 5.0;
  tie_rand_restart();
  EXPECT_EQ(argmax_random_tie(t), (IntPoint{0, 1}));  // the first draw, 41, replaces
  int second = 0;
  for (int i = 0; i < 2000; ++i) second += argmax_random_tie(t).y;
  EXPECT_NEAR(second, 1000, 100);
}

// The plain scan, drawing at every value equal to the largest so far: the choice made in two
// steps must draw as often and choose alike, also for ties met before a greater value.
TEST(CoherentMotion, TheChoiceAfterTheScanDrawsAsThePlainScan) {
  const auto plain = [](const Table2D<double>& t) {
    double best = std::numeric_limits<double>::lowest();
    IntPoint result;
    long ties = 0;
    for (int y = 0; y < t.Rows(); ++y)
      for (int x = 0; x < t.Cols(); ++x) {
        if (t[y][x] > best) {
          best = t[y][x], result = {x, y}, ties = 1;
        } else if (t[y][x] == best && static_cast<long>(tie_rand()) * ++ties <= tie_rand_max) {
          result = {x, y};
        }
      }
    return result;
  };
  std::mt19937 random(7);
  for (const int levels : {1, 2, 3, 50}) {
    for (int round = 0; round < 40; ++round) {
      Table2D<double> t;
      t.Make(1 + static_cast<int>(random() % 7), 1 + static_cast<int>(random() % 7), 0.0);
      for (double& v : t.Cells()) v = static_cast<double>(random() % levels);
      if (round % 5 == 0) t.Cells()[random() % t.Cells().size()] = std::nan("");
      tie_rand_restart();
      const IntPoint expected = plain(t);
      const int next_expected = tie_rand();
      tie_rand_restart();
      EXPECT_EQ(argmax_random_tie(t), expected) << levels << " levels, round " << round;
      EXPECT_EQ(tie_rand(), next_expected) << levels << " levels, round " << round;
    }
  }
}

struct FitCase {
  const char* name;
  Affine truth;
};

template <class Sums, class Fit>
Affine fit_points(const Affine& truth, Fit fit) {
  Sums sums;
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) {
      const types::basic_point<double> p{10.0 + 13 * x, 7.0 + 11 * y};
      const auto q = types::apply(truth, p);
      sums.Add({float(p.x), float(p.y)}, {float(q.x), float(q.y)});
    }
  Affine out;
  fit(sums, out);
  return out;
}

void expect_near(const Affine& a, const Affine& b, double tol) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.xx, b.xx, tol);
  EXPECT_NEAR(a.xy, b.xy, tol);
  EXPECT_NEAR(a.yx, b.yx, tol);
  EXPECT_NEAR(a.yy, b.yy, tol);
}

TEST(ModelFits, ClosedFormsRecoverKnownTransformations) {
  const Affine shift{3.25, -1.5, 1, 0, 0, 1};
  const Affine quarter = synthetic::motion_about(30, 25, M_PI / 2, 1.0, 0.0, 2, 1);
  const Affine zoom = synthetic::motion_about(30, 25, 0.3, 1.25, 0.0, -1, 4);
  const Affine general{4.0, -2.0, 1.1, 0.2, -0.15, 0.9};
  expect_near(fit_points<TranslationSums>(shift, fit_translation), shift, 1e-5);
  expect_near(fit_points<RigidSums>(shift, fit_rigid), shift, 1e-5);
  const Affine rotated = fit_points<RigidSums>(quarter, fit_rigid);
  EXPECT_NEAR(rotated.xx, 0.0, 1e-6);
  EXPECT_NEAR(std::fabs(rotated.xy), 1.0, 1e-6);
  expect_near(rotated, quarter, 1e-4);
  expect_near(fit_points<RigidZoomSums>(zoom, fit_rigid_zoom), zoom, 1e-4);
  expect_near(fit_points<AffineSums>(general, fit_affine), general, 1e-4);
  // Rigid of a grown set stays a pure rotation.
  const Affine rigid_of_zoom = fit_points<RigidSums>(zoom, fit_rigid);
  EXPECT_NEAR(std::hypot(rigid_of_zoom.xx, rigid_of_zoom.xy), 1.0, 1e-12);
}

TEST(ModelFits, CollinearPointsGiveNoFiniteAffineFit) {
  AffineSums sums;
  for (int i = 0; i < 12; ++i) sums.Add({float(i), 5.0f}, {float(i) + 1, 6.0f});
  Affine out;
  fit_affine(sums, out);
  EXPECT_FALSE(is_finite(out));
}

TEST(MotionText, PrintsOnlyTheTermsThatAreNotZero) {
  const struct {
    Affine a;
    const char* text;
  } cases[] = {
      {Affine{}, "x(t+1) =            0 + x\ny(t+1) =            0 + y\n"},
      {Affine{3, -2, 1, 0, 0, 1}, "x(t+1) =            3 + x\ny(t+1) =           -2 + y\n"},
      {Affine{0, 0, 1, 0, 0.5, 1},
       "x(t+1) =            0 + x +            0 * x +            0 * y\n"
       "y(t+1) =            0 + y +          0.5 * x +            0 * y\n"},
  };
  for (const auto& c : cases) {
    std::ostringstream out;
    print_affine(out, c.a);
    EXPECT_EQ(out.str(), c.text);
  }
  std::ostringstream out;
  print_amendment_with_errors(out, Affine{0.5, 0, 1, 0, 0, 1}, Affine{0.25, 0.125, 0.01, 0, 0, 0});
  EXPECT_EQ(out.str(),
            "x(t+1) = ( 0.50+-0.25) + x + (( 0.00+-1.00)*x + ( 0.00+-0.00)*y)*0.01\n"
            "y(t+1) = ( 0.00+-0.12) + y + (( 0.00+-0.00)*x + ( 0.00+-0.00)*y)*0.01\n");
  EXPECT_EQ(out.precision(), 6);
}

}  // namespace
