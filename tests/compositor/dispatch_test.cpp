// The dispatch reaches each kernel instance from exactly the request values of that instance.
// Built against the compositor in which every kernel names itself.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "compositor/internal/kernel_trace.h"
#include "tests/compositor/frame_fixtures.h"
#include "tests/compositor/mask_fixtures.h"

namespace {

using namespace compositor_test;

// A kernel instance by its axis values; an empty value means the layer is not shown.
struct Instance {
  std::string alpha, underlay, opacity, overlay, mask;

  std::string name() const {
    auto list = [](std::vector<std::string> v) {
      std::string s = "<" + v[0];
      for (std::size_t i = 1; i < v.size(); ++i) s += ", " + v[i];
      return s + ">";
    };
    if (!alpha.empty()) {
      return mask.empty() ? "CompositeKernel" + list({alpha, underlay, opacity, overlay})
                          : "MaskedCompositeKernel" + list({alpha, underlay, opacity, overlay, mask});
    }
    if (underlay == "Background") {
      return mask.empty() ? "BackgroundKernel" : "MaskOverBackgroundKernel" + list({mask});
    }
    return mask.empty() ? "UnderlayKernel" + list({underlay})
                        : "MaskedUnderlayKernel" + list({underlay, mask});
  }
  bool contains(const std::string& sampling) const {
    for (const std::string* s : {&underlay, &overlay, &mask}) {
      if (s->find(sampling) != std::string::npos) return true;
    }
    return false;
  }
};

const std::map<std::string, AlphaInterpretation> kAlpha = {
    {"Straight", AlphaInterpretation::Straight},
    {"Premul", AlphaInterpretation::Premultiplied},
    {"InvStraight", AlphaInterpretation::InvertedStraight},
    {"InvPremul", AlphaInterpretation::InvertedPremultiplied}};

const Affine kScale{0, 0, 1.5, 0, 0, 1.5};

// One request whose values select the instance: whole-pixel shifts for the offset samplings
// (with Interpolation 1 where nothing else asks for it, since the shift test comes first), a
// warped transformation and Interpolation 1 or 2 for the bilinear or nearest ones.
Frame compose(const Instance& k) {
  static const Frame underlay = noise(4, 3, 1);
  static const Frame overlay = noise(4, 3, 2);
  static const img::bitmask mask = mask_from({"#.#.", ".#.#", "##.."});
  Scene scene;
  MergeDetails& r = scene.request;
  r.Interpolation = k.contains("Bilinear") || !k.contains("Nearest") ? 1 : 2;
  if (k.underlay != "Background") scene.underlay = &underlay;
  r.UnderlayTransform = k.underlay == "UnderlayOffset" ? translation(-3, 2) : kScale;
  if (k.underlay == "Background") r.UnderlayTransform = translation(0, 0);
  if (!k.alpha.empty()) {
    scene.overlay = &overlay;
    r.AlphaInterpretation = kAlpha.at(k.alpha);
    r.OverlayOpacity = k.opacity == "FullOpacity" ? 1.0f : 0.999f;
    r.OverlayTransform = k.overlay == "OverlayOffset" ? translation(0, 0) : Affine{0.25, 0, 1.000001, 0, 0, 1};
  }
  if (!k.mask.empty()) {
    scene.mask = &mask;
    r.MaskTransform = k.mask == "MaskOffset" ? translation(2, 3) : Affine{0.5, 0.5, 0.9, 0.1, -0.1, 0.9};
  }
  return scene.compose(4, 3);
}

// Every instance a request can reach. One Interpolation value serves all layers, so nearest
// and bilinear sampling never meet in one request.
std::vector<Instance> reachable_instances() {
  std::vector<Instance> all;
  const std::vector<std::string> none{""};
  for (const std::string alpha : {"", "InvPremul", "InvStraight", "Premul", "Straight"}) {
    const bool shown = !alpha.empty();
    for (const std::string b : {"Background", "UnderlayNearest", "UnderlayBilinear", "UnderlayOffset"}) {
      for (const std::string& x : shown ? std::vector<std::string>{"PartialOpacity", "FullOpacity"} : none) {
        for (const std::string& c : shown ? std::vector<std::string>{"OverlayNearest", "OverlayBilinear", "OverlayOffset"} : none) {
          for (const std::string m : {"", "MaskNearest", "MaskBilinear", "MaskOffset"}) {
            const Instance k{alpha, b, x, c, m};
            if (!(k.contains("Nearest") && k.contains("Bilinear"))) all.push_back(k);
          }
        }
      }
    }
  }
  return all;
}

TEST(Dispatch, EveryReachableInstanceIsHitOnceByItsOwnRequest) {
  composite::take_kernel_records();
  std::map<std::string, int> hits;
  const std::vector<Instance> instances = reachable_instances();
  for (const Instance& k : instances) {
    SCOPED_TRACE(k.name());
    compose(k);
    const std::vector<std::string> records = composite::take_kernel_records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0], k.name());
    ++hits[records[0]];
  }
  EXPECT_EQ(hits.size(), instances.size());
  // 400 instances in all; those that pair nearest with bilinear sampling cannot be reached.
  EXPECT_EQ(instances.size(), 1u + 3 + 3 + 7 + 4 * (20 + 44));
}

TEST(Dispatch, ExampleRequestReachesItsMaskedInstance) {
  static const Frame underlay = noise(4, 3, 1);
  static const Frame overlay = noise(4, 3, 2);
  static const img::bitmask mask = mask_from({"#.#.", ".#.#", "##.."});
  Scene scene;
  scene.underlay = &underlay;
  scene.overlay = &overlay;
  scene.mask = &mask;
  scene.request.AlphaInterpretation = AlphaInterpretation::InvertedPremultiplied;
  scene.request.UnderlayTransform = kScale;
  scene.request.Interpolation = 1;
  scene.request.OverlayOpacity = 0.5f;
  scene.request.MaskTransform = translation(2, 3);
  composite::take_kernel_records();
  scene.compose(4, 3);
  EXPECT_EQ(composite::take_kernel_records(),
            std::vector<std::string>{"MaskedCompositeKernel<InvPremul, UnderlayBilinear, "
                                     "PartialOpacity, OverlayOffset, MaskOffset>"});
}

}  // namespace
