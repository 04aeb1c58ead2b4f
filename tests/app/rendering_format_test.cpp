// File > Preferences > Rendering Format: the format, alpha and field commands, and the "AVI"
// submenu with the installed compressors, their configuration and their settings in the registry.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "app/command_ids.h"
#include "app/main_frame.h"
#include "image/video_compressor.h"
#include "platform/ui/command.h"
#include "platform/ui/message_box.h"
#include "platform/ui/options_dialog.h"
#include "platform/ui/prompter.h"
#include "tests/platform/ui/harness/test.h"
#include "tests/app/app_runner.h"
#include "tests/image/scripted_compressor.h"

namespace {

using namespace app_testing;
using ui::test::Prompt;

constexpr unsigned format_ids[] = {ID_FORMAT_BMP, ID_FORMAT_GIF, ID_FORMAT_JPEG,
                                   ID_FORMAT_PNG, ID_FORMAT_TGA, ID_FORMAT_TIFF};

const Profile profile("Ombrecht", "Tarnwick");

// Installed ahead of the others under "TEST": it is listed, and opened for compressing only
// while `refuse` is false.
class refusing_driver final : public vfw::driver {
 public:
  std::uint32_t handler() const override { return testing_support::scripted_handler; }
  std::unique_ptr<vfw::compressor> open(vfw::open_mode mode) const override {
    if (mode == vfw::open_mode::compress && *refuse) return nullptr;
    return std::make_unique<testing_support::scripted_compressor>(script);
  }
  std::shared_ptr<testing_support::compressor_script> script = std::make_shared<testing_support::compressor_script>();
  std::shared_ptr<bool> refuse = std::make_shared<bool>(true);
};

struct RenderingFormat : app_fixture {
  static ui::CommandState state(Tarnwick& app, unsigned id) { return ui::QueryCommand(*app.GetMainFrame(), id); }
  // The user opens File > Preferences > Rendering Format through the menu bar, and closes it.
  static void open_format_menu(Tarnwick& app) {
    ui::test::Flush();
    const ui::test::OpenedMenus format(app.GetMainFrame()->id(), {"File", "Preferences", "Rendering Format"});
    EXPECT_EQ(format.depth(), 3u);
    ui::test::Flush();  // what the loop serves while the menu is open
  }
  static ui::Menu& avi_menu(Tarnwick& app) { return *avi_item(app).popup; }
  static bool avi_popup_checked(Tarnwick& app) { return (avi_item(app).state & ui::MF_CHECKED) != 0; }
  static std::vector<std::string> item_texts(const ui::Menu& menu) {
    std::vector<std::string> texts;
    for (int i = 0; i < menu.GetMenuItemCount(); ++i) texts.push_back(menu.GetMenuString(i));
    return texts;
  }
  // What the menu should list: the compressors taking 720 x 576 frames, in their order.
  static std::vector<VideoCodecInfo> installed() {
    std::vector<VideoCodecInfo> list;
    enumerate_video_codecs(list, 720, 576);
    return list;
  }
  static std::vector<std::string> expected_texts() {
    std::vector<std::string> texts;
    for (const VideoCodecInfo& c : installed()) texts.push_back(c.configurable ? c.name + " ..." : c.name);
    return texts;
  }
  static unsigned id_of(const std::string& code) {
    const auto list = installed();
    const auto found = std::find_if(list.begin(), list.end(), [&](const VideoCodecInfo& c) { return c.code == code; });
    EXPECT_NE(found, list.end()) << code;
    return ID_AVI_CODER_FIRST + static_cast<unsigned>(found - list.begin());
  }
  static std::string chosen_code(Tarnwick& app) {
    const VideoCodecInfo* codec = app.compressor().codec();
    return codec != nullptr ? codec->code : "";
  }
  static std::string state_bytes(Tarnwick& app) {
    std::vector<std::uint8_t> state;
    app.compressor().GetState(state);
    return {state.begin(), state.end()};
  }
  static std::optional<std::string> stored_state(const std::string& code) {
    return profile.GetBinary("Preferences\\AviCoders\\" + code, "State");
  }
};

TEST_F(RenderingFormat, FormatCommandsSetTheFormatAndMarkTheirItemAndTheAviPopup) {
  struct item {
    unsigned id;
    const char* format;
  };
  const item items[] = {{ID_FORMAT_BMP, "bmp"}, {ID_FORMAT_GIF, "gif"}, {ID_FORMAT_JPEG, "jpg"},
                        {ID_FORMAT_PNG, "png"}, {ID_FORMAT_TGA, "tga"}, {ID_FORMAT_TIFF, "tif"}};
  Tarnwick app(cache);
  run_app(app, {}, [&](Tarnwick& running) {
    for (const item& chosen : items) {
      SCOPED_TRACE(chosen.format);
      command(running, chosen.id);
      EXPECT_EQ(running.preferences().rendering_format, chosen.format);
      EXPECT_FALSE(avi_popup_checked(running));
      for (unsigned id : format_ids) {
        EXPECT_TRUE(state(running, id).enabled);
        EXPECT_EQ(state(running, id).radio, id == chosen.id) << id;
      }
    }
  });
}

TEST_F(RenderingFormat, TheOtherSpellingsReadFromTheRegistryMarkTheirItems) {
  struct stored {
    const char* format;
    unsigned marked;
  };
  for (const stored& s : {stored{"JPEG", ID_FORMAT_JPEG}, stored{"TIFF", ID_FORMAT_TIFF}, stored{"AVI", 0}}) {
    SCOPED_TRACE(s.format);
    profile.WriteString("Preferences", "RenderingFormat", s.format);
    Tarnwick app(cache);
    run_app(app, {}, [&](Tarnwick& running) {
      for (unsigned id : format_ids) EXPECT_EQ(state(running, id).radio, id == s.marked) << id;
      EXPECT_EQ(avi_popup_checked(running), s.marked == 0);
    });
  }
}

TEST_F(RenderingFormat, AlphaIsOffAndDisabledForFormatsWithoutItButKeepsItsValue) {
  struct row {
    unsigned format;
    bool possible;
  };
  Tarnwick app(cache);
  run_app(app, {}, [&](Tarnwick& running) {
    for (const row& r :
         {row{ID_FORMAT_JPEG, false}, row{ID_FORMAT_GIF, false}, row{ID_FORMAT_PNG, true}, row{ID_FORMAT_TGA, true}}) {
      SCOPED_TRACE(r.format);
      command(running, r.format);
      const bool before = running.preferences().rendering_alpha;
      EXPECT_EQ(state(running, ID_RENDERING_ALPHA).enabled, r.possible);
      EXPECT_EQ(state(running, ID_RENDERING_ALPHA).check, r.possible && before ? 1 : 0);
      command(running, ID_RENDERING_ALPHA);
      EXPECT_EQ(running.preferences().rendering_alpha, r.possible ? !before : before);
    }
  });
  EXPECT_EQ(profile.GetInt("Preferences", "RenderingAlpha", 9), 1u);  // true, false, then true again
}

TEST_F(RenderingFormat, FieldCommandsChooseOneOfThree) {
  const unsigned fields[] = {ID_FIELD_UPPER, ID_FIELD_LOWER, ID_FIELD_OFF};
  Tarnwick app(cache);
  run_app(app, {}, [&](Tarnwick& running) {
    for (unsigned chosen : fields) {
      command(running, chosen);
      EXPECT_EQ(running.preferences().rendering_field, static_cast<int>(chosen - ID_FIELD_OFF));
      for (unsigned id : fields) EXPECT_EQ(state(running, id).radio, id == chosen) << id;
    }
  });
}

TEST_F(RenderingFormat, TheAviMenuIsBuiltOnceWhenFirstOpened) {
  const std::vector<VideoCodecInfo> list = installed();
  ASSERT_FALSE(list.empty());
  ASSERT_TRUE(std::any_of(list.begin(), list.end(), [](const VideoCodecInfo& c) { return c.configurable; }));
  ASSERT_TRUE(std::any_of(list.begin(), list.end(), [](const VideoCodecInfo& c) { return !c.configurable; }));
  Tarnwick app(cache);
  run_app(app, {}, [&](Tarnwick& running) {
    EXPECT_EQ(item_texts(avi_menu(running)), std::vector<std::string>{"stub"});
    EXPECT_FALSE(running.IsAviCoderMenuBuilt());
    open_format_menu(running);
    open_format_menu(running);
    EXPECT_TRUE(running.IsAviCoderMenuBuilt());
    EXPECT_EQ(item_texts(avi_menu(running)), expected_texts());
    for (unsigned i = 0; i < list.size(); ++i) {
      EXPECT_EQ(avi_menu(running).GetMenuItemID(static_cast<int>(i)), static_cast<int>(ID_AVI_CODER_FIRST + i));
      EXPECT_TRUE(state(running, ID_AVI_CODER_FIRST + i).enabled);
      EXPECT_FALSE(state(running, ID_AVI_CODER_FIRST + i).radio);
    }
    const auto n = static_cast<unsigned>(list.size());
    EXPECT_FALSE(state(running, ID_AVI_CODER_FIRST + n).enabled);
    EXPECT_FALSE(state(running, ID_AVI_CODER_LAST).enabled);
    EXPECT_EQ(running.compressor().codec(), nullptr);  // none remembered
  });
}

// The user's own way: File > Preferences > Rendering Format > AVI opened through the menu bar.
// The first opening lists the compressors, the remembered one marked, and the "AVI" item is
// marked as the chosen format.
TEST_F(RenderingFormat, TheAviSubmenuListsTheCompressorsWithTheChosenOneMarkedOnItsFirstOpening) {
  profile.WriteString("Preferences", "RenderingFormat", "AVI");
  profile.WriteString("Preferences", "AviCoder", "FFV1");
  Tarnwick app(cache);
  run_app(app, {}, [&](Tarnwick& running) {
    ui::test::Flush();
    const ui::test::OpenedMenus format(running.GetMainFrame()->id(), {"File", "Preferences", "Rendering Format"});
    ASSERT_EQ(format.depth(), 3u);
    const std::vector<ui::test::ShownMenuItem> formats = format.Items();
    const auto avi_item = std::find_if(formats.begin(), formats.end(), [](const auto& item) { return item.text == "AVI"; });
    ASSERT_NE(avi_item, formats.end());
    EXPECT_TRUE(avi_item->checked);
    const ui::test::OpenedMenus avi(format, {"AVI"});
    ASSERT_EQ(avi.depth(), 1u);
    std::vector<std::string> shown, marked;
    for (const ui::test::ShownMenuItem& item : avi.Items()) {
      shown.push_back(item.text);
      if (item.checked) marked.push_back(item.text);
    }
    EXPECT_EQ(shown, expected_texts());
    EXPECT_EQ(marked, std::vector<std::string>{expected_texts().at(id_of("FFV1") - ID_AVI_CODER_FIRST)});
  });
}

TEST_F(RenderingFormat, ACompressorItemsPromptNamesItsDescription) {
  const std::vector<VideoCodecInfo> list = installed();
  Tarnwick app(cache);
  run_app(app, {}, [&](Tarnwick& running) {
    open_format_menu(running);
    for (unsigned i = 0; i < list.size(); ++i) {
      std::string prompt;
      running.GetMainFrame()->GetMessageString(ID_AVI_CODER_FIRST + i, prompt);
      EXPECT_EQ(prompt, "Selects AVI as default rendering format, which will encoded using " + list[i].description +
                            ", and opens coder's configuration dialog");
    }
    std::string beyond = "before";
    running.GetMainFrame()->GetMessageString(ID_AVI_CODER_FIRST + static_cast<unsigned>(list.size()), beyond);
    EXPECT_EQ(beyond, "");
    std::string other;
    running.GetMainFrame()->GetMessageString(ID_FORMAT_PNG, other);
    EXPECT_EQ(other, "Renders PNG files");
  });
}

TEST_F(RenderingFormat, ChoosingACompressorConfiguresItAndStoresItsStateByteForByte) {
  Tarnwick app(cache);
  run_app(app, {}, [&](Tarnwick& running) {
    command(running, ID_FORMAT_PNG);
    open_format_menu(running);
    const unsigned ffv1 = id_of("FFV1");
    std::vector<std::string> labels;
    ui::test::ExpectPrompt(ui::test::KindIs(ui::test::PromptKind::dialog), [&](const Prompt& p) {
      for (int i = 0; p.dialog->HasItem(ui::OptionsDialog::FirstLabelId + i); ++i)
        labels.push_back(p.dialog->GetDlgItemText(ui::OptionsDialog::FirstLabelId + i));
      p.dialog->SetDlgItemText(ui::OptionsDialog::FirstRowId + 2, "7");
      return ui::IDOK;
    });
    command(running, ffv1);
    // Each option as the codec library describes it, its name beside.
    EXPECT_EQ(labels, (std::vector<std::string>{"Context model (context)", "Protect slices with CRCs (slicecrc)",
                                                "set the group of picture (GOP) size (g)"}));
    EXPECT_EQ(running.preferences().rendering_format, "avi");
    EXPECT_TRUE(avi_popup_checked(running));
    EXPECT_TRUE(state(running, ffv1).radio);
    EXPECT_EQ(chosen_code(running), "FFV1");
    const std::string configured = state_bytes(running);
    EXPECT_NE(configured.find("g=7\n"), std::string::npos) << configured;
    EXPECT_EQ(profile.GetString("Preferences", "AviCoder", ""), "FFV1");
    EXPECT_EQ(stored_state("FFV1"), configured);

    // Chosen again: the dialog again; cancelled, the settings stay and are stored again.
    profile.WriteBinary("Preferences\\AviCoders\\FFV1", "State", "");
    ui::test::ExpectPrompt(ui::test::KindIs(ui::test::PromptKind::dialog), [&](const Prompt& p) {
      p.dialog->SetDlgItemText(ui::OptionsDialog::FirstRowId + 2, "9");
      return ui::IDCANCEL;
    });
    command(running, ffv1);
    EXPECT_EQ(state_bytes(running), configured);
    EXPECT_EQ(stored_state("FFV1"), configured);

    // A compressor without settings: no dialog, and a state of no bytes.
    const unsigned dib = id_of("DIB ");
    command(running, dib);
    EXPECT_EQ(chosen_code(running), "DIB ");
    EXPECT_EQ(profile.GetString("Preferences", "AviCoder", ""), "DIB ");
    EXPECT_EQ(stored_state("DIB "), std::string());
    EXPECT_TRUE(state(running, dib).radio);
    EXPECT_FALSE(state(running, ffv1).radio);
    command(running, ID_FORMAT_TGA);
    EXPECT_FALSE(state(running, dib).radio);
    EXPECT_FALSE(avi_popup_checked(running));
    EXPECT_TRUE(error_boxes().empty());
  });
}

TEST_F(RenderingFormat, TheRememberedCompressorIsOpenedWithItsSavedStateWhenTheMenuIsBuilt) {
  profile.WriteString("Preferences", "AviCoder", "FFV1");
  profile.WriteBinary("Preferences\\AviCoders\\FFV1", "State", "g=5\n");
  Tarnwick app(cache);
  run_app(app, {}, [&](Tarnwick& running) {
    EXPECT_EQ(running.compressor().codec(), nullptr);
    running.BuildAviCoderMenu();  // as the first AVI rendering does
    EXPECT_EQ(chosen_code(running), "FFV1");
    EXPECT_NE(state_bytes(running).find("g=5\n"), std::string::npos) << state_bytes(running);
    EXPECT_EQ(item_texts(avi_menu(running)), expected_texts());
    EXPECT_FALSE(state(running, id_of("FFV1")).radio);  // the format is still "tga"
  });
}

TEST_F(RenderingFormat, AFailedBuildIsReportedAndALaterOneStartsAfresh) {
  const auto driver = std::make_shared<refusing_driver>();
  const vfw::driver_registration registration(driver);
  profile.WriteString("Preferences", "AviCoder", "TEST");
  {
    Tarnwick app(cache);
    run_app(app, {}, [&](Tarnwick& running) {
    ASSERT_EQ(expected_texts().front(), "Test");
    ui::test::ExpectPrompt(ui::test::TextIs("Error while performing general operation:\nerror opening video compressor."),
                           ui::IDOK);
    open_format_menu(running);
    EXPECT_EQ(error_boxes().size(), 1u);
    EXPECT_FALSE(running.IsAviCoderMenuBuilt());
    EXPECT_EQ(item_texts(avi_menu(running)), expected_texts());

    // The first AVI rendering tries again: the same list, once.
    EXPECT_THROW(running.BuildAviCoderMenu(), std::exception);
    EXPECT_EQ(item_texts(avi_menu(running)), expected_texts());

    // The user chooses another compressor from the items of the failed build; the next build
    // opens that one.
    const unsigned dib = id_of("DIB ");
    command(running, dib);
    EXPECT_EQ(chosen_code(running), "DIB ");
    running.BuildAviCoderMenu();
    EXPECT_TRUE(running.IsAviCoderMenuBuilt());
    EXPECT_EQ(chosen_code(running), "DIB ");
    EXPECT_EQ(item_texts(avi_menu(running)), expected_texts());
    const std::vector<std::string> texts = item_texts(avi_menu(running));
    EXPECT_EQ(std::set<std::string>(texts.begin(), texts.end()).size(), texts.size());
    });
  }
  *driver->refuse = false;
  profile.WriteString("Preferences", "AviCoder", "TEST");
  Tarnwick again(cache);
  run_app(again, {}, [&](Tarnwick& running) {
    open_format_menu(running);
    EXPECT_TRUE(running.IsAviCoderMenuBuilt());
    EXPECT_EQ(chosen_code(running), "TEST");
  });
}

}  // namespace
