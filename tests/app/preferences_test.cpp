// The preference values as the hive holds them: defaults, corrections, and the round trip.
#include <gtest/gtest.h>

#include "app/command_ids.h"
#include "app/main_frame.h"
#include "app/preferences.h"
#include "app/profile.h"
#include "app/resources/app_resources.h"
#include "platform/ui/menu.h"
#include "tests/app/app_runner.h"
#include "tests/app/registry_folder.h"

namespace {

using namespace app_testing;

const Profile profile("Ombrecht", "Tarnwick");

TEST(Preferences, AnEmptyRegistryGivesTheDefaults) {
  registry_folder registry;
  const Preferences p = ReadPreferences(profile);
  EXPECT_EQ(p.cache_fraction, 0.5f);
  EXPECT_EQ(p.rendering_format, "tga");
  EXPECT_TRUE(p.rendering_alpha);
  EXPECT_EQ(p.rendering_field, 0);
  EXPECT_EQ(p.overlay_alignment, 1);
  EXPECT_EQ(p.overlay_alpha, 1);
  EXPECT_EQ(p.hint_language, 0);
}

TEST(Preferences, StoredValuesAreCorrectedWhenReadAndWrittenBackCorrected) {
  registry_folder registry;
  registry_folder::write(win32::current_user(),
                         "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Ombrecht\\Tarnwick\\Preferences]\n"
                         "\"CacheMemoryQuota\"=dword:0000014d\n"
                         "\"RenderingFormat\"=\"PNG\"\n"
                         "\"RenderingAlpha\"=dword:00000007\n"
                         "\"RenderingField\"=dword:00000007\n"
                         "\"OverlayAlignment\"=dword:00000009\n"
                         "\"OverlayAlpha\"=\"text\"\n"
                         "\"Property Hint Language\"=dword:00000001\n\n");
  const Preferences p = ReadPreferences(profile);
  EXPECT_FLOAT_EQ(p.cache_fraction, 0.333f);
  EXPECT_EQ(p.rendering_format, "png");
  EXPECT_TRUE(p.rendering_alpha);
  EXPECT_EQ(p.rendering_field, 2);
  EXPECT_EQ(p.overlay_alignment, 9);  // not range-checked
  EXPECT_EQ(p.overlay_alpha, 1);      // of another type: the default
  EXPECT_EQ(p.hint_language, 1);
  WritePreferences(profile, p);
  EXPECT_EQ(profile.GetInt("Preferences", "CacheMemoryQuota", 0), 333u);
  EXPECT_EQ(profile.GetString("Preferences", "RenderingFormat", ""), "png");
  EXPECT_EQ(profile.GetInt("Preferences", "RenderingAlpha", 9), 1u);
  EXPECT_EQ(profile.GetInt("Preferences", "RenderingField", 9), 2u);
  EXPECT_EQ(profile.GetInt("Preferences", "OverlayAlpha", 9), 1u);
}

TEST(Preferences, AFieldBelowZeroReadsAsOff) {
  registry_folder registry;
  profile.WriteInt("Preferences", "RenderingField", 0xFFFFFFFFu);
  EXPECT_EQ(ReadPreferences(profile).rendering_field, 0);
}

// Each stored quota marks its own item of File > Preferences > Cache Size when the menu opens,
// and only that one; a quota of none of them marks none.
using CacheSize = app_fixture;

TEST_F(CacheSize, EachStoredQuotaMarksItsItemWhenTheMenuOpens) {
  const struct {
    std::uint32_t stored;
    int marked;  // position in Cache Size; -1 none
  } cases[] = {{250, 0}, {500, 1}, {750, 2}, {333, -1}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.stored);
    profile.WriteInt("Preferences", "CacheMemoryQuota", k.stored);
    Tarnwick app(cache);
    run_app(app, {}, [&](Tarnwick& running) {
      ui::test::Flush();
      const ui::test::OpenedMenus sizes(running.GetMainFrame()->id(), {"File", "Preferences", "Cache Size"});
      ASSERT_EQ(sizes.depth(), 3u);
      const std::vector<ui::test::ShownMenuItem> items = sizes.Items();
      ASSERT_EQ(items.size(), 4u);  // the three sizes, and Purge
      ASSERT_EQ(items[2].command, ID_CACHE_75);
      for (int p = 0; p < 3; ++p) EXPECT_EQ(items[p].checked, p == k.marked) << p;
    });
    EXPECT_EQ(profile.GetInt("Preferences", "CacheMemoryQuota", 0), k.stored);
  }
}

TEST(Profile, ValuesOfAnotherTypeGiveTheDefault) {
  registry_folder registry;
  profile.WriteString("Time", "Loop", "1");
  profile.WriteInt("Preferences", "AviCoder", 5);
  profile.WriteBinary("Preferences\\AviCoders\\FFV1", "State", std::string("\0\1\2", 3));
  EXPECT_EQ(profile.GetInt("Time", "Loop", 42), 42u);
  EXPECT_EQ(profile.GetString("Preferences", "AviCoder", "none"), "none");
  EXPECT_EQ(profile.GetBinary("Preferences\\AviCoders\\FFV1", "State"), std::string("\0\1\2", 3));
  EXPECT_FALSE(profile.GetBinary("Time", "Loop").has_value());
}

}  // namespace
