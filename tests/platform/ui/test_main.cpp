// The window tests run on Qt's offscreen platform in the layer's test mode, with fonts of their
// own; every test starts from a reset layer.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/ui/application.h"
#include "tests/platform/ui/harness/test.h"

namespace {

class reset_between_tests : public testing::EmptyTestEventListener {
  void OnTestEnd(const testing::TestInfo&) override { ui::test::EndTest(); }
};

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  setenv("FONTCONFIG_FILE", TW_UI_FONTS_CONF, 1);
  ui::InstallBlockingWaitHook();
  ui::test::Start(argc, argv, [](const std::string& failure) { ADD_FAILURE() << failure; });
  testing::UnitTest::GetInstance()->listeners().Append(new reset_between_tests);
  const int result = RUN_ALL_TESTS();
  return ui::test::Stop() ? result : 1;
}
