#include "interchange/footage.h"

#include <stdexcept>

#include "core/path.h"

FootageReference::FootageReference(std::vector<std::string>* files, const std::string& path)
    : files(files), base(path.empty() ? std::string() : directory_part(path)) {}

xml::archive& SerializeFrameReference(xml::archive& ar, FrameReference& ref) {
  xml::serialize_attribute_or<std::string>(ar, "path", ref.path, {});
  xml::serialize_attribute_or(ar, "abs", ref.absolute, false);
  return ar;
}

void relative_path(FrameReference& out, const std::string& path, const std::string& base) {
  out.absolute = base.empty() || !same_drive(base, path);
  out.path = out.absolute ? path : make_relative_path(path, base);
}

namespace {

// The path that `ref` names against `base`, not yet looked for.
std::string resolved_path(const FrameReference& ref, const std::string& base) {
  if (ref.absolute) return ref.path;
  if (base.empty()) throw std::runtime_error("absolute path expected");
  return resolve_relative_path(ref.path, base);
}

[[noreturn]] void throw_missing(const FrameReference& ref, const std::string& base, const std::string& path) {
  if (ref.absolute) throw std::runtime_error("path does not exist - " + path);
  throw std::runtime_error("path does not exist - " + path + "\n(base path is " + base + ", relative path is " +
                           ref.path + ")");
}

}  // namespace

std::string absolute_path(const FrameReference& ref, const std::string& base) {
  std::string path = resolved_path(ref, base);
  if (!file_exists(path)) throw_missing(ref, base, path);
  return path;
}

namespace {

// A frame must be a file that can be read to its end: a pipe would block the frame loader for
// ever, a device (/dev/zero) never ends, and a folder holds no picture. A frame that is a file
// costs one look at the file system, as a project names thousands of them.
std::string frame_path(const FrameReference& frame, const std::string& folder) {
  std::string path = resolved_path(frame, folder);
  if (is_regular_file(path)) return path;
  if (!file_exists(path)) throw_missing(frame, folder, path);
  throw std::runtime_error("not a regular file - " + path);
}

void save_footage(xml::archive& ar, const std::vector<std::string>& files, const std::string& base) {
  if (files.empty()) return;
  const std::string folder = directory_part(files.front());
  FrameReference stored_folder;
  relative_path(stored_folder, folder, base);
  SerializeFrameReference(ar, stored_folder);
  std::vector<FrameReference> frames(files.size());
  for (std::size_t i = 0; i < files.size(); ++i) relative_path(frames[i], files[i], folder);
  xml::serialize_children(ar, "Frame", frames);
}

void load_footage(xml::archive& ar, std::vector<std::string>& files, const std::string& base) {
  FrameReference stored_folder;
  SerializeFrameReference(ar, stored_folder);
  std::vector<FrameReference> frames;
  xml::serialize_children(ar, "Frame", frames);
  files.clear();
  // Nothing stored is no footage, also in payloads, which have no base to resolve against.
  if (stored_folder.path.empty() && frames.empty()) return;
  const std::string folder = absolute_path(stored_folder, base);
  files.reserve(frames.size());
  for (const FrameReference& frame : frames) files.push_back(frame_path(frame, folder));
}

}  // namespace

xml::archive& SerializeFootage(xml::archive& ar, FootageReference& footage) {
  if (ar.loading) {
    load_footage(ar, *footage.files, footage.base);
  } else {
    save_footage(ar, *footage.files, footage.base);
  }
  return ar;
}
