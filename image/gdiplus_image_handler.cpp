#include "image/internal/gdiplus_image_handler.h"

#include <cerrno>
#include <cstring>
#include <exception>
#include <fstream>

#include "image/ascii_case.h"
#include "image/internal/gdiplus_codec.h"
#include "image/internal/io_error.h"
#include "platform/files/replacing_file.h"

namespace {

constexpr const char* read_error = "could not open image file for reading or read error";
constexpr const char* write_error = "could not open image file for writing or write error";

void list_extensions(std::vector<std::string>& list) {
  list = {"BMP", "JPEG", "JPG", "GIF", "TIF", "TIFF", "PNG"};
}

// The encoder index of a format name, or -1.
int encoder_by_name(const std::string& format_name) {
  static const struct {
    const char* name;
    int encoder;
  } names[] = {{"BMP", img::encoder_bmp}, {"JPEG", img::encoder_jpeg}, {"JPG", img::encoder_jpeg},
               {"GIF", img::encoder_gif}, {"TIFF", img::encoder_tiff}, {"TIF", img::encoder_tiff},
               {"PNG", img::encoder_png}};
  for (const auto& n : names)
    if (img::equals_ignoring_case(format_name, n.name)) return n.encoder;
  return -1;
}

void load_file(const std::string& file_name, img::image<img::bgra>& image, bool* has_alpha) {
  errno = 0;
  std::ifstream in(file_name, std::ios::binary);
  if (!in) throw img::io_error(read_error, file_name, errno != 0 ? std::strerror(errno) : "");
  try {
    img::load_image_from_stream(in, image, has_alpha);
  } catch (img::io_error& e) {
    e.file_name = file_name;
    throw;
  }
}

}  // namespace

void GdiplusImageReader::GetExtensions(std::vector<std::string>& list) const { list_extensions(list); }
std::string GdiplusImageReader::Filter() const { return "*.BMP;*.JPEG;*.JPG;*.GIF;*.TIF;*.TIFF;*.PNG"; }

bool GdiplusImageReader::InfoByFormat(const std::string& file_name, const std::string&, ImageInfo* info) const {
  return Info(file_name, info);
}

bool GdiplusImageReader::Info(const std::string& file_name, ImageInfo* info) const {
  try {
    img::image<img::bgra> image;
    bool has_alpha = false;
    load_file(file_name, image, &has_alpha);
    if (info != nullptr) {
      *info = ImageInfo{file_name, "???", static_cast<std::int32_t>(image.width),
                        static_cast<std::int32_t>(image.height), has_alpha ? 32 : 24, false};
    }
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

void GdiplusImageReader::ReadByFormat(const std::string& file_name, const std::string&,
                                      img::image<img::bgra>& image) const {
  Read(file_name, image);
}

void GdiplusImageReader::Read(const std::string& file_name, img::image<img::bgra>& image) const {
  load_file(file_name, image, nullptr);
}

void GdiplusImageWriter::GetExtensions(std::vector<std::string>& list) const { list_extensions(list); }
std::string GdiplusImageWriter::Filter() const { return "*.BMP;*.JPEG;*.JPG;*.GIF;*.TIF;*.TIFF;*.PNG"; }

void GdiplusImageWriter::Write(const std::string& file_name, const std::string& format_name,
                               const img::image<img::bgra>& image, unsigned char alpha) const {
  const int encoder = encoder_by_name(format_name);
  if (encoder < 0) throw img::io_error("file format is not supported", format_name);
  try {
    files::replacing_file target(file_name);
    std::ofstream out(target.write_path(), std::ios::binary | std::ios::trunc);
    if (!out) throw img::io_error(write_error);
    img::save_image_to_stream(out, image, encoder, alpha != 0);
    // A full disk shows only in the stream's state, after the save and again after closing.
    if (!out.flush()) throw img::io_error(write_error);
    out.close();
    if (out.fail()) throw img::io_error(write_error);
    target.commit();
  } catch (img::io_error& e) {
    e.file_name = file_name;
    throw;
  } catch (const std::ios_base::failure&) {
    throw img::io_error(write_error, file_name);
  }
}
