#pragma once
// The own BMP and TGA codec as an image file handler: the format comes from the file name's
// extension or from a format name. Probes answer and never raise; reads and writes raise
// img::io_error (and its subclasses) as the reader and writer chains expect. Stateless.

#include <string>
#include <vector>

#include "image/image_file_handler.h"

// 0 unknown, 1 BMP, 2 TGA, from the last four characters of the name, ignoring case.
int format_by_extension(const std::string& file_name);

class TargaBmpReader : public ImageFileReader {
 public:
  void GetExtensions(std::vector<std::string>& list) const override;
  std::string Filter() const override;
  bool InfoByFormat(const std::string& file_name, const std::string& format_name, ImageInfo* info) const override;
  bool Info(const std::string& file_name, ImageInfo* info) const override;
  bool CanProbe() const override;
  void ReadByFormat(const std::string& file_name, const std::string& format_name,
                    img::image<img::bgra>& image) const override;
  void Read(const std::string& file_name, img::image<img::bgra>& image) const override;
};

class TargaBmpWriter : public ImageFileWriter {
 public:
  void GetExtensions(std::vector<std::string>& list) const override;
  std::string Filter() const override;
  // BMP and TGA only; 32 bits per pixel when `alpha` is set, else 24. Any other format raises
  // img::io_error "file format is not supported" with the format name as file name.
  void Write(const std::string& file_name, const std::string& format_name, const img::image<img::bgra>& image,
             unsigned char alpha) const override;
};
