#include "image/internal/targa_bmp_handler.h"

#include "image/ascii_case.h"
#include "image/bmp_codec.h"
#include "image/internal/io_error.h"
#include "image/internal/tga_codec.h"

namespace {

enum format_code { unknown_format = 0, bmp_format = 1, tga_format = 2 };

format_code format_by_name(const std::string& format_name) {
  if (img::equals_ignoring_case(format_name, "BMP")) return bmp_format;
  if (img::equals_ignoring_case(format_name, "TGA")) return tga_format;
  return unknown_format;
}

void own_extensions(std::vector<std::string>& list) { list = {"BMP", "TGA"}; }

}  // namespace

int format_by_extension(const std::string& file_name) {
  if (file_name.size() < 4) return unknown_format;
  const std::string_view last4 = std::string_view(file_name).substr(file_name.size() - 4);
  if (img::equals_ignoring_case(last4, ".BMP")) return bmp_format;
  if (img::equals_ignoring_case(last4, ".TGA")) return tga_format;
  return unknown_format;
}

void TargaBmpReader::GetExtensions(std::vector<std::string>& list) const { own_extensions(list); }

std::string TargaBmpReader::Filter() const { return "*.BMP;*.TGA"; }

bool TargaBmpReader::InfoByFormat(const std::string& file_name, const std::string& format_name,
                                  ImageInfo* info) const {
  switch (format_by_name(format_name)) {
    case bmp_format:
      return bmp_info(file_name, info);
    case tga_format:
      return tga_info(file_name, info);
    default:
      return false;
  }
}

bool TargaBmpReader::Info(const std::string& file_name, ImageInfo* info) const {
  switch (format_by_extension(file_name)) {
    case bmp_format:
      return bmp_info(file_name, info);
    case tga_format:
      return tga_info(file_name, info);
    default:
      return bmp_info(file_name, info) || tga_info(file_name, info);
  }
}

bool TargaBmpReader::CanProbe() const { return true; }

void TargaBmpReader::ReadByFormat(const std::string& file_name, const std::string& format_name,
                                  img::image<img::bgra>& image) const {
  switch (format_by_name(format_name)) {
    case bmp_format:
      return read_bmp_file(file_name, image);
    case tga_format:
      return read_tga_file(file_name, image);
    default: {
      img::unsupported error(0, 0);
      error.file_name = file_name;
      throw error;
    }
  }
}

void TargaBmpReader::Read(const std::string& file_name, img::image<img::bgra>& image) const {
  switch (format_by_extension(file_name)) {
    case bmp_format:
      return read_bmp_file(file_name, image);
    case tga_format:
      return read_tga_file(file_name, image);
    default:
      try {
        read_bmp_file(file_name, image);
      } catch (const img::io_error&) {
        read_tga_file(file_name, image);
      }
  }
}

void TargaBmpWriter::GetExtensions(std::vector<std::string>& list) const { own_extensions(list); }

std::string TargaBmpWriter::Filter() const { return "*.BMP;*.TGA"; }

void TargaBmpWriter::Write(const std::string& file_name, const std::string& format_name,
                           const img::image<img::bgra>& image, unsigned char alpha) const {
  switch (format_by_name(format_name)) {
    case bmp_format:
      return write_bmp(file_name, image, alpha ? write_bmp32 : write_bmp24);
    case tga_format:
      return write_tga(file_name, image, alpha ? write_tga32 : write_tga24);
    default:
      throw img::io_error("file format is not supported", format_name);
  }
}
