#pragma once
// What the tests of the started application share: a registry and a cache of their own, and the
// error boxes the run showed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compositor/image_cache.h"
#include "platform/ui/prompter.h"
#include "tests/app/registry_folder.h"
#include "tests/app/running_app.h"

namespace app_testing {

struct app_fixture : testing::Test {
  registry_folder registry;
  ImageCache cache{{}, [] { return memory; }};
};

inline std::vector<std::string> error_boxes() {
  std::vector<std::string> texts;
  for (const ui::test::Prompt& p : ui::test::PromptHistory())
    if (p.icon == ui::BoxIcon::error) texts.push_back(p.text);
  return texts;
}

}  // namespace app_testing
