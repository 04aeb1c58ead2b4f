#include "model/types/affine.h"
#include "tests/model/affine_near.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

using Affine = types::basic_affine<double>;
using Point = types::basic_point<double>;

void ExpectNear(const Affine& a, const Affine& b, double tol) { test::expect_affine_near(a, b, tol); }

std::vector<Affine> RandomAffines(int count) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> d(-3.0, 3.0);
  std::vector<Affine> out;
  while (static_cast<int>(out.size()) < count) {
    const Affine a{d(rng), d(rng), d(rng), d(rng), d(rng), d(rng)};
    if (std::abs(types::determinant(a)) > 0.1) out.push_back(a);
  }
  return out;
}

TEST(Affine, DefaultIsIdentityAndMapsFieldsInStorageOrder) {
  EXPECT_EQ(types::identity<double>(), (Affine{0, 0, 1, 0, 0, 1}));
  // Each field placed where it must act: a wrong pairing of xy and yx shows here.
  const Affine a{10, 20, 2, 3, 5, 7};
  EXPECT_EQ(types::apply(a, Point{1, 0}), (Point{12, 25}));
  EXPECT_EQ(types::apply(a, Point{0, 1}), (Point{13, 27}));
}

TEST(Affine, ComposeAppliesTheRightOperandFirst) {
  const Affine shift{5, 0, 1, 0, 0, 1};
  const Affine twice{0, 0, 2, 0, 0, 2};
  // twice ∘ shift takes (1, 1) to ((1+5)*2, 2), shift ∘ twice to (2+5, 2).
  EXPECT_EQ(types::apply(types::compose(twice, shift), Point{1, 1}), (Point{12, 2}));
  EXPECT_EQ(types::apply(types::compose(shift, twice), Point{1, 1}), (Point{7, 2}));

  const auto all = RandomAffines(20);
  for (std::size_t i = 0; i + 1 < all.size(); ++i) {
    const Point p{0.3 * i, -1.7};
    const Point direct = types::apply(all[i], types::apply(all[i + 1], p));
    const Point composed = types::apply(types::compose(all[i], all[i + 1]), p);
    EXPECT_NEAR(direct.x, composed.x, 1e-12);
    EXPECT_NEAR(direct.y, composed.y, 1e-12);
  }
}

TEST(Affine, InverseUndoesTheTransformationOnBothSides) {
  for (const Affine& a : RandomAffines(50)) {
    ExpectNear(types::compose(a, types::inverse(a)), Affine{}, 1e-9);
    ExpectNear(types::compose(types::inverse(a), a), Affine{}, 1e-9);
  }
}

TEST(Affine, InverseOfSingularIsNotFinite) {
  const Affine singular{1, 2, 1, 2, 2, 4};
  const Affine inv = types::inverse(singular);
  EXPECT_FALSE(std::isfinite(inv.xx));
  EXPECT_FALSE(std::isfinite(inv.x));
}

TEST(Affine, PowerMatchesRepeatedComposition) {
  const Affine a{1.5, -0.5, 0.9, 0.2, -0.1, 1.1};
  Affine repeated;
  for (int n = 0; n <= 13; ++n) {
    SCOPED_TRACE(n);
    ExpectNear(types::affine_power(a, n), repeated, 1e-9);
    repeated = types::compose(repeated, a);
  }
  EXPECT_EQ(types::affine_power(a, 1), a);
  for (int n : {0, -1, -40}) EXPECT_EQ(types::affine_power(a, n), Affine{});
}

}  // namespace
