#pragma once
// The stored form of a footage: its folder relative to a base directory, each frame relative to
// the folder, "abs" marking a path stored absolute (always, against an empty base). Loading
// resolves every path and requires that it exists.
#include <string>
#include <vector>

#include "core/archive.h"

struct FrameReference {
  std::string path;       // relative, or absolute when `absolute` is set
  bool absolute = false;  // "abs"
};

struct FootageReference {
  // `path` is a file whose folder is the base: a project file, or empty for no base.
  FootageReference(std::vector<std::string>* files, const std::string& path);

  std::vector<std::string>* files;  // absolute frame paths, not owned
  std::string base;                 // the base directory, possibly empty
};

// "path", not written when empty, and "abs", written only when set.
xml::archive& SerializeFrameReference(xml::archive& ar, FrameReference& ref);
// The footage on the current element: nothing for no files; else the folder of the first file
// against the base, then one "Frame" child per file against that folder. Loading fills the list;
// an element with neither a folder nor frames gives an empty list whatever the base.
xml::archive& SerializeFootage(xml::archive& ar, FootageReference& footage);

// The stored form of the absolute `path` against the directory `base`: relative to it, or
// absolute when there is no base.
void relative_path(FrameReference& out, const std::string& path, const std::string& base);
// The path that `ref` names against `base`; std::runtime_error when it does not exist ("path
// does not exist - ...") or is relative to no base ("absolute path expected").
std::string absolute_path(const FrameReference& ref, const std::string& base);

namespace xml {
inline void serialize_body(archive& ar, FrameReference& ref) { SerializeFrameReference(ar, ref); }
inline void serialize_body(archive& ar, FootageReference& footage) { SerializeFootage(ar, footage); }
}  // namespace xml
