#pragma once
// Composite handlers: a list of owned handlers tried in order. Reading probes each handler that
// can probe cheaply, falls back to the next one on img::io_error and lets the last handler's error
// reach the caller; writing does the same without probes. The chains of the program are built on
// these with the own BMP and TGA handler first.

#include <memory>
#include <string>
#include <vector>

#include "image/image_file_handler.h"

class CompositeImageReader : public ImageFileReader {
 public:
  explicit CompositeImageReader(std::vector<std::unique_ptr<ImageFileReader>> handlers = {});

  void GetExtensions(std::vector<std::string>& list) const override;
  bool InfoByFormat(const std::string& file_name, const std::string& format_name,
                    ImageInfo* info) const override;
  bool Info(const std::string& file_name, ImageInfo* info) const override;
  bool CanProbe() const override;
  void ReadByFormat(const std::string& file_name, const std::string& format_name,
                    img::image<img::bgra>& image) const override;
  void Read(const std::string& file_name, img::image<img::bgra>& image) const override;

 protected:
  std::vector<std::unique_ptr<ImageFileReader>> handlers;
};

class CompositeImageWriter : public ImageFileWriter {
 public:
  explicit CompositeImageWriter(std::vector<std::unique_ptr<ImageFileWriter>> handlers = {});

  void GetExtensions(std::vector<std::string>& list) const override;
  void Write(const std::string& file_name, const std::string& format_name,
             const img::image<img::bgra>& image, unsigned char alpha) const override;

 protected:
  std::vector<std::unique_ptr<ImageFileWriter>> handlers;
};
