#include <fontconfig/fontconfig.h>

#include <map>
#include <mutex>
#include <stdexcept>
#include <tuple>

#include "platform/gdi/internal/font_aliases.h"
#include "platform/gdi/internal/font_face.h"
#include "platform/gdi/objects.h"

namespace gdi {
namespace {

constexpr int default_em_pixels = 12;

// The process's fontconfig configuration (the user's, FONTCONFIG_FILE honoured, plus gdi's
// aliases), FreeType and the faces opened so far. Faces live as long as the process.
struct font_library {
  FcConfig* config = nullptr;
  FT_Library freetype = nullptr;
  std::mutex lock;
  std::map<std::tuple<std::string, int, int, int>, std::shared_ptr<font_face>> faces;  // file, index, em, weight

  font_library() {
    config = FcInitLoadConfig();
    if (config == nullptr ||
        !FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(detail::font_aliases), FcTrue) ||
        !FcConfigBuildFonts(config))
      throw std::runtime_error("fontconfig could not be set up");
    if (FT_Init_FreeType(&freetype) != 0) throw std::runtime_error("FreeType could not be set up");
  }
};

font_library& library() {
  static font_library instance;
  return instance;
}

// The file and face index fontconfig chooses for the description.
std::pair<std::string, int> match(FcConfig* config, const logfont& description) {
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(description.lfFaceName.c_str()));
  FcPatternAddDouble(pattern, FC_WEIGHT, FcWeightFromOpenTypeDouble(description.lfWeight > 0 ? description.lfWeight : FW_NORMAL));
  FcPatternAddInteger(pattern, FC_SLANT, description.lfItalic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* found = FcFontMatch(config, pattern, &result);
  FcPatternDestroy(pattern);
  FcChar8* file = nullptr;
  int index = 0;
  std::pair<std::string, int> answer;
  if (found != nullptr && FcPatternGetString(found, FC_FILE, 0, &file) == FcResultMatch) {
    FcPatternGetInteger(found, FC_INDEX, 0, &index);
    answer = {reinterpret_cast<const char*>(file), index};
  }
  if (found != nullptr) FcPatternDestroy(found);
  if (answer.first.empty()) throw std::runtime_error("no font matches \"" + description.lfFaceName + "\"");
  return answer;
}

// A positive height is the cell height: the em size whose ascent plus descent comes to it.
int em_pixels(FT_Face face, int height) {
  if (height < 0) return -height;
  if (height == 0) return default_em_pixels;
  const long cell = face->ascender - face->descender;
  return cell > 0 ? std::max(1, static_cast<int>((height * static_cast<long>(face->units_per_EM) + cell / 2) / cell))
                  : height;
}

}  // namespace

std::string font::file() const { return face_ ? face_->file() : std::string(); }
int font::pixel_size() const { return face_ ? face_->em_pixels() : 0; }

font CreateFontIndirect(const logfont& description) {
  font_library& fonts = library();
  std::lock_guard hold(fonts.lock);
  const auto [file, index] = match(fonts.config, description);
  FT_Face face = nullptr;
  if (FT_New_Face(fonts.freetype, file.c_str(), index, &face) != 0)
    throw std::runtime_error("the font file \"" + file + "\" could not be loaded");
  const int em = em_pixels(face, description.lfHeight);
  const int weight = description.lfWeight > 0 ? description.lfWeight : FW_NORMAL;
  auto& shared = fonts.faces[{file, index, em, weight}];
  if (shared) {
    FT_Done_Face(face);
  } else {
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(em)) != 0) {
      FT_Done_Face(face);
      throw std::runtime_error("the font file \"" + file + "\" has no size " + std::to_string(em));
    }
    shared = std::make_shared<font_face>(face, file, em, weight);
  }
  return font(shared);
}

}  // namespace gdi
