// The "AVI" submenu of the rendering formats: the installed compressors, the chosen one held
// open for rendering, and each compressor's own settings kept in the registry.
#include <algorithm>
#include <string>
#include <vector>

#include "app/command_ids.h"
#include "app/compressor_options.h"
#include "app/main_frame.h"
#include "app/resources/app_resources.h"
#include "app/tarnwick.h"

namespace {

// Compressors are asked whether they take frames of this size, at 25 frames per second.
constexpr std::uint32_t probe_width = 720, probe_height = 576;

const char* const section = "Preferences";

std::string state_section(const VideoCodecInfo& coder) {
  std::string key = "Preferences\\AviCoders\\";
  key += coder.code;
  return key;
}

ui::Menu* avi_menu(const Tarnwick& app) {
  const MainFrame* frame = app.GetMainFrame();
  return frame != nullptr ? app::PopupAt(frame->GetMenu(), app::MenuPlaces().avi) : nullptr;
}

}  // namespace

// A build that failed is run again from scratch: whatever the submenu holds (the placeholder, or
// the items of the failed build) gives way to the new list, and the compressor chosen from those
// items, whose record goes with the old list, is closed; it is the remembered one by then.
void Tarnwick::BuildAviCoderMenu() {
  compressor_.Close();
  coders_.clear();
  enumerate_video_codecs(coders_, probe_width, probe_height);
  if (coders_.size() > max_avi_coders) coders_.resize(max_avi_coders);
  if (ui::Menu* avi = avi_menu(*this)) {
    while (avi->GetMenuItemCount() > 0) avi->DeleteMenu(0);
    for (unsigned i = 0; i < coders_.size(); ++i)
      avi->AppendMenu(ui::MF_STRING, ID_AVI_CODER_FIRST + i,
                      coders_[i].configurable ? coders_[i].name + " ..." : coders_[i].name);
  }
  const std::string remembered = profile_ ? profile_->GetString(section, "AviCoder", "") : std::string();
  if (!remembered.empty()) {
    const auto found = std::find_if(coders_.begin(), coders_.end(), [&](const VideoCodecInfo& c) { return c.code == remembered; });
    if (found != coders_.end()) {
      compressor_.Open(*found);
      LoadAviCoderState();
    }
  }
  coder_menu_built_ = true;
}

std::string Tarnwick::GetAviCoderPrompt(unsigned id) const {
  const std::size_t index = id - ID_AVI_CODER_FIRST;
  if (index >= coders_.size()) return {};
  std::string prompt = "Selects AVI as default rendering format, which will encoded using ";
  prompt += coders_[index].description;
  prompt += ", and opens coder's configuration dialog";
  return prompt;
}

void Tarnwick::OnAviCoder(unsigned id) {
  const std::size_t index = id - ID_AVI_CODER_FIRST;
  if (index >= coders_.size()) return;  // such items are disabled
  SetRenderingFormat("avi");
  const VideoCodecInfo& coder = coders_[index];
  if (compressor_.codec() != &coder) {
    compressor_.Open(coder);
    LoadAviCoderState();
  }
  if (coder.configurable) {
    CompressorOptions options(coder.description);
    compressor_.Configure(options);  // cancelled leaves the settings as they were
  }
  SaveAviCoderState();
}

bool Tarnwick::SaveAviCoderState() {
  const VideoCodecInfo* coder = compressor_.codec();
  if (coder == nullptr || !profile_ || !profile_->WriteString(section, "AviCoder", coder->code)) return false;
  std::vector<std::uint8_t> state;
  compressor_.GetState(state);
  return profile_->WriteBinary(state_section(*coder), "State", std::string(state.begin(), state.end()));
}

bool Tarnwick::LoadAviCoderState() {
  const VideoCodecInfo* coder = compressor_.codec();
  if (coder == nullptr || !profile_) return false;
  const auto state = profile_->GetBinary(state_section(*coder), "State");
  if (!state) return false;
  compressor_.SetState(std::vector<std::uint8_t>(state->begin(), state->end()));  // its answer is not used
  return true;
}
