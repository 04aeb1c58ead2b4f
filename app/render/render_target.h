#pragma once
// Where a rendering goes, as the user chooses it in the output dialog: one AVI file under any
// name, or an image sequence named after the source frames, of which only the folder and the
// format can be chosen.
#include <optional>
#include <string>

struct RenderTarget {
  bool avi = false;
  std::string drive;
  std::string directory;
  std::string name;       // the AVI file's; an image sequence's files are named after the sources
  std::string extension;  // without the dot
};

// Asks until the user names an acceptable target or cancels (empty). `proposed_name` is the
// first source frame's base name, `proposed_extension` the default format; `filter` is the
// dialog's, the image formats first and AVI second.
std::optional<RenderTarget> ChooseRenderTarget(const std::string& proposed_name, const std::string& proposed_extension,
                                               const std::string& filter);
