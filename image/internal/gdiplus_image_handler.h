#pragma once
// The image file handlers over the imaging layer: BMP, JPEG, GIF, TIFF and PNG. They stand last
// in the reader and writer chains, behind the own BMP and TGA handler.

#include "image/image_file_handler.h"

class GdiplusImageReader : public ImageFileReader {
 public:
  void GetExtensions(std::vector<std::string>& list) const override;
  std::string Filter() const override;
  bool InfoByFormat(const std::string& file_name, const std::string& format_name, ImageInfo* info) const override;
  // Decodes the whole file to learn its size: format "???", 32 bits per pixel with alpha, else 24.
  bool Info(const std::string& file_name, ImageInfo* info) const override;
  bool CanProbe() const override { return false; }
  void ReadByFormat(const std::string& file_name, const std::string& format_name,
                    img::image<img::bgra>& image) const override;
  void Read(const std::string& file_name, img::image<img::bgra>& image) const override;
};

class GdiplusImageWriter : public ImageFileWriter {
 public:
  void GetExtensions(std::vector<std::string>& list) const override;
  std::string Filter() const override;
  // A format name other than BMP, JPEG, JPG, GIF, TIFF, TIF or PNG (any case) is refused before
  // the file is touched. The file is replaced only once the whole image is written.
  void Write(const std::string& file_name, const std::string& format_name, const img::image<img::bgra>& image,
             unsigned char alpha) const override;
};
