#include <gtest/gtest.h>

#include <QApplication>
#include <QTextBrowser>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "platform/ui/help_window.h"
#include "tests/platform/ui/harness/test.h"

namespace {

int help_windows() {
  int count = 0;
  for (QWidget* w : QApplication::topLevelWidgets()) count += qobject_cast<QTextBrowser*>(w) != nullptr ? 1 : 0;
  return count;
}

TEST(ShowHelp, OpensTheManualAtItsTopicInOneReusedWindow) {
  const auto folder = std::filesystem::temp_directory_path() / ("tw-help-test-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  const std::string manual = (folder / "TarnwickApp.html").string();
  std::ofstream(manual) << "<html><head><title>Tarnwick Manual</title></head><body><p>Start</p>"
                           "<h2 id=\"tracking\">Tracking</h2><p><a href=\"more.html\">More</a></p></body></html>";
  EXPECT_TRUE(ui::ShowHelp(0, manual));
  EXPECT_EQ(ui::test::HelpWindowTitle(), "Tarnwick Manual");
  EXPECT_TRUE(ui::ShowHelp(0, manual, "tracking"));
  EXPECT_EQ(ui::test::HelpWindowSource(), "file://" + manual + "#tracking");
  EXPECT_EQ(help_windows(), 1);

  EXPECT_FALSE(ui::ShowHelp(0, (folder / "missing.html").string()));
  EXPECT_EQ(help_windows(), 1);
  std::filesystem::remove_all(folder);
}

}  // namespace
