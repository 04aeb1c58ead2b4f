#include "image/composite_image_handler.h"

#include <algorithm>

#include "image/internal/io_error.h"

namespace {

// The first handler fills the list; each further one appends the extensions not yet there.
template <class Handler>
void merge_extensions(const std::vector<std::unique_ptr<Handler>>& handlers,
                      std::vector<std::string>& list) {
  list.clear();
  if (handlers.empty()) return;
  handlers.front()->GetExtensions(list);
  std::vector<std::string> more;
  for (std::size_t i = 1; i < handlers.size(); ++i) {
    handlers[i]->GetExtensions(more);
    for (std::string& extension : more)
      if (std::find(list.begin(), list.end(), extension) == list.end()) list.push_back(std::move(extension));
  }
}

// Tries `attempt` on every handler but the last, going on after an img::io_error, and calls it on
// the last one without a catch, so that the last handler's error is the one that reaches the
// caller. `skip` tells which handlers need not be tried at all.
template <class Handler, class Skip, class Attempt>
void try_in_order(const std::vector<std::unique_ptr<Handler>>& handlers, const std::string& file_name,
                  Skip skip, Attempt attempt) {
  if (handlers.empty()) throw img::io_error("file format is not supported", file_name);
  for (std::size_t i = 0; i + 1 < handlers.size(); ++i) {
    if (skip(*handlers[i])) continue;
    try {
      attempt(*handlers[i]);
      return;
    } catch (const img::io_error&) {
    }
  }
  attempt(*handlers.back());
}

}  // namespace

CompositeImageReader::CompositeImageReader(std::vector<std::unique_ptr<ImageFileReader>> list)
    : handlers(std::move(list)) {}

void CompositeImageReader::GetExtensions(std::vector<std::string>& list) const {
  merge_extensions(handlers, list);
}

bool CompositeImageReader::InfoByFormat(const std::string& file_name, const std::string& format_name,
                                        ImageInfo* info) const {
  return std::any_of(handlers.begin(), handlers.end(),
                     [&](const auto& h) { return h->InfoByFormat(file_name, format_name, info); });
}

bool CompositeImageReader::Info(const std::string& file_name, ImageInfo* info) const {
  return std::any_of(handlers.begin(), handlers.end(),
                     [&](const auto& h) { return h->Info(file_name, info); });
}

bool CompositeImageReader::CanProbe() const {
  return std::any_of(handlers.begin(), handlers.end(), [](const auto& h) { return h->CanProbe(); });
}

void CompositeImageReader::ReadByFormat(const std::string& file_name, const std::string& format_name,
                                        img::image<img::bgra>& image) const {
  try_in_order(
      handlers, file_name,
      [&](const ImageFileReader& h) { return h.CanProbe() && !h.InfoByFormat(file_name, format_name, nullptr); },
      [&](const ImageFileReader& h) { h.ReadByFormat(file_name, format_name, image); });
}

void CompositeImageReader::Read(const std::string& file_name, img::image<img::bgra>& image) const {
  try_in_order(
      handlers, file_name,
      [&](const ImageFileReader& h) { return h.CanProbe() && !h.Info(file_name, nullptr); },
      [&](const ImageFileReader& h) { h.Read(file_name, image); });
}

CompositeImageWriter::CompositeImageWriter(std::vector<std::unique_ptr<ImageFileWriter>> list)
    : handlers(std::move(list)) {}

void CompositeImageWriter::GetExtensions(std::vector<std::string>& list) const {
  merge_extensions(handlers, list);
}

void CompositeImageWriter::Write(const std::string& file_name, const std::string& format_name,
                                 const img::image<img::bgra>& image, unsigned char alpha) const {
  try_in_order(
      handlers, file_name, [](const ImageFileWriter&) { return false; },
      [&](const ImageFileWriter& h) { h.Write(file_name, format_name, image, alpha); });
}
