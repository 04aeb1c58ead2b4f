#pragma once
// The plug-in's code linked into the test and attached to the simulated host as a plug-in of
// its own, so that tests call the apply and the import directly with payloads built in memory.
// Each call runs as a hook does: what escapes is reported in the host, and the suites it took
// must all be given back.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "aeplugin/host_errors.h"
#include "aeplugin/plugin_state.h"
#include "interchange/transformations_payload.h"
#include "platform/aehost/simulated_host.h"
#include "tests/aeplugin/plugin_fixture.h"

class ApplyFixture : public PluginFixture {
 protected:
  using Affine = TransformationsPayload::Affine;

  void SetUp() override {
    PluginFixture::SetUp();
    Attach();
  }

  // A fresh host with the plug-in attached and an empty project.
  void NewHost() {
    host.reset();
    host = NewSimulatedHost();
    Attach();
  }

  template <class Body>
  aehost::Err Guarded(Body&& body) {
    const aehost::Err result = GuardEntry(std::forward<Body>(body));
    host->CheckBalance("test");
    return result;
  }

  // A footage layer of a composition at the rate, `frames` long, its source width × height.
  aehost::sim::Layer* MakeLayer(aehost::Ratio rate, std::int32_t frames, std::int32_t width = 320,
                                std::int32_t height = 240) {
    aehost::sim::Item* comp = host->AddComp(root, "comp", width, height, rate,
                                            {static_cast<std::int32_t>(frames * rate.den),
                                             static_cast<std::uint32_t>(rate.num)});
    aehost::sim::Item* footage = host->AddFootage(root, "shot", {"shot.bmp"}, 0, {1, 1}, width, height);
    return host->AddLayer(comp, footage);
  }
  static aehost::LayerH Handle(aehost::sim::Layer* layer) { return reinterpret_cast<aehost::LayerH>(layer); }

  static std::vector<Affine> Shifts(int frames) {
    std::vector<Affine> list(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i) list[static_cast<std::size_t>(i)].x = 2.0 * i;
    return list;
  }

  // Bends at every frame, so that no key is thinned away at an inaccuracy of 0.
  static std::vector<Affine> Curve(int frames) {
    std::vector<Affine> list(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i) {
      list[static_cast<std::size_t>(i)].x = 0.5 * i * i;
      list[static_cast<std::size_t>(i)].y = -1.5 * i;
    }
    return list;
  }

  aehost::sim::Item* root = nullptr;

 private:
  void Attach() {
    ASSERT_EQ(host->Attach(Entry, "Tarnwick (linked in)"), aehost::kNoError);
    root = host->NewProject();
  }
  static aehost::Err Entry(const aehost::BasicSuite* basic, std::int32_t, std::int32_t, const char*, void*,
                           aehost::PluginId id) {
    plugin_state().basic = basic;
    plugin_state().id = id;
    return aehost::kNoError;
  }
};
